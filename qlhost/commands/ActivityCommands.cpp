// Commands that show the activity record of a document (the entries the
// plug-in's activity log holds for it, the tracking items stored in its XMP
// metadata) and that send the user's input to a document's layout view.
#include <string>
#include <vector>

#include "host/app/DocumentManager.h"
#include "host/app/HostApplication.h"
#include "host/app/UIEvent.h"
#include "host/sdk/ISession.h"
#include "host/sdk/InterfacePtr.h"
#include "qlhost/commands/CommandAreas.h"
#include "qlhost/script/CommandContext.h"
#include "qlhost/script/CommandRegistry.h"
#include "qlhost/console/Console.h"
#include "qlhost/console/OneLine.h"
#include "quillonui/plugin/IQLDiagnostics.h"

namespace {

// The open document NAME, or the front document without a name; false
// after reporting the bad argument.
bool DocumentArgument(CommandContext& context, const CommandArgs& args, UIDRef& doc, CommandStatus& status) {
    HostApplication* host = HostApplication::Instance();
    if (!host) {
        status = context.Failed("the host has no documents");
        return false;
    }
    DocumentManager& documents = host->GetDocumentManager();
    if (args.empty()) {
        doc = documents.GetFrontDocument();
        if (doc.IsValid()) return true;
        status = context.BadArgument("no document is open");
        return false;
    }
    PMString name(args[0]);
    name.SetTranslatable(false);
    doc = documents.FindDocument(name);
    if (doc.IsValid()) return true;
    status = context.BadArgument("no open document is named " + OneLine(args[0]));
    return false;
}

// activity [NAME]
CommandStatus Activity(CommandContext& context, const CommandArgs& args) {
    UIDRef doc;
    CommandStatus status = CommandStatus::kDone;
    if (!DocumentArgument(context, args, doc, status)) return status;
    InterfacePtr<IQLDiagnostics> diagnostics(GetExecutionContextSession(), UseDefaultIID());
    if (!diagnostics) return context.Failed("the plug-in offers no diagnostics interface on the session");
    for (const std::string& entry : diagnostics->GetActivityEntries(doc)) context.Out().Line(OneLine(entry));
    return CommandStatus::kDone;
}

// xmp [NAME]
CommandStatus Xmp(CommandContext& context, const CommandArgs& args) {
    UIDRef doc;
    CommandStatus status = CommandStatus::kDone;
    if (!DocumentArgument(context, args, doc, status)) return status;
    for (const XMPArrayProperty& property : HostServices::ReadXMPArrays(doc))
        for (const std::string& item : property.items) context.Out().Line(property.path + " " + OneLine(item));
    return CommandStatus::kDone;
}

// One input event: the event handler operation and the event it is given.
struct LayoutInput {
    bool16 (IEventHandler::*operation)(IEvent*);
    IEvent::EventType type;
    uint32 character;
};

// Sends `inputs` in order to the layout view of the document NAME (by
// default the front one).
CommandStatus SendLayoutInput(CommandContext& context, const CommandArgs& args, const std::vector<LayoutInput>& inputs) {
    UIDRef doc;
    CommandStatus status = CommandStatus::kDone;
    if (!DocumentArgument(context, args, doc, status)) return status;
    InterfacePtr<IEventHandler> handler(HostApplication::Instance()->GetLayoutViews().QueryEventHandler(doc));
    if (!handler) return context.Failed("the document has no layout view");
    const PMPoint where(100, 100);
    for (const LayoutInput& input : inputs) {
        UIEvent event(input.type, where, input.character);
        ((*handler).*input.operation)(&event);
    }
    return CommandStatus::kDone;
}

// layout click [NAME]: the left button goes down and up.
CommandStatus LayoutClick(CommandContext& context, const CommandArgs& args) {
    return SendLayoutInput(context, args,
                           {{&IEventHandler::LButtonDn, IEvent::kLButtonDn, 0},
                            {&IEventHandler::LButtonUp, IEvent::kLButtonUp, 0}});
}

// layout key [NAME]: the key "a" goes down, gives its command and goes up.
CommandStatus LayoutKey(CommandContext& context, const CommandArgs& args) {
    return SendLayoutInput(context, args,
                           {{&IEventHandler::KeyDown, IEvent::kKeyDown, 'a'},
                            {&IEventHandler::KeyCmd, IEvent::kKeyCmd, 'a'},
                            {&IEventHandler::KeyUp, IEvent::kKeyUp, 'a'}});
}

// layout drag [NAME]: the left button goes down, the mouse drags, the button goes up.
CommandStatus LayoutDrag(CommandContext& context, const CommandArgs& args) {
    return SendLayoutInput(context, args,
                           {{&IEventHandler::LButtonDn, IEvent::kLButtonDn, 0},
                            {&IEventHandler::MouseDrag, IEvent::kMouseDrag, 0},
                            {&IEventHandler::LButtonUp, IEvent::kLButtonUp, 0}});
}

// layout wheel [NAME]: one turn of the mouse wheel.
CommandStatus LayoutWheel(CommandContext& context, const CommandArgs& args) {
    return SendLayoutInput(context, args, {{&IEventHandler::MouseWheel, IEvent::kMouseWheel, 0}});
}

}  // namespace

void RegisterActivityCommands(CommandRegistry& registry) {
    registry.Add({"activity", "[NAME]",
                  "Print the activity entries the plug-in holds for the document NAME (by default the front one).", 0,
                  1, Activity});
    registry.Add({"xmp", "[NAME]",
                  "Print the items of the XMP array properties of the document NAME (by default the front one).", 0, 1,
                  Xmp});
    registry.Add({"layout click", "[NAME]",
                  "Click in the layout view of the document NAME (by default the front one).", 0, 1, LayoutClick});
    registry.Add({"layout key", "[NAME]",
                  "Press and release a key in the layout view of the document NAME (by default the front one).", 0, 1,
                  LayoutKey});
    registry.Add({"layout drag", "[NAME]",
                  "Drag with the mouse in the layout view of the document NAME (by default the front one).", 0, 1,
                  LayoutDrag});
    registry.Add({"layout wheel", "[NAME]",
                  "Turn the mouse wheel in the layout view of the document NAME (by default the front one).", 0, 1,
                  LayoutWheel});
}
