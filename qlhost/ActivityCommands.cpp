// Commands that show the activity record of a document: the entries the
// plug-in's activity log holds for it, and the tracking items stored in its
// XMP metadata.
#include <string>

#include "host/app/DocumentManager.h"
#include "host/app/HostApplication.h"
#include "host/sdk/ISession.h"
#include "host/sdk/InterfacePtr.h"
#include "qlhost/CommandAreas.h"
#include "qlhost/CommandContext.h"
#include "qlhost/CommandRegistry.h"
#include "qlhost/Console.h"
#include "qlhost/OneLine.h"
#include "quillonui/plugin/IQLDiagnostics.h"

namespace {

// The open document NAME, or the front document without a name; false
// after reporting the bad argument.
bool DocumentArgument(CommandContext& context, const CommandArgs& args, UIDRef& doc, CommandStatus& status) {
    // Without a host instance, this is reported as a failure rather than as a bad argument.
    HostApplication* host = HostApplication::Instance();
    if (!host) {
        status = context.Failed("the host has no documents");
        return false;
    }
    DocumentManager& documents = host->GetDocumentManager();
    // With no argument, the front document is used; an invalid UIDRef means no document is open.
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
    // OneLine keeps the echoed name on one line even when the argument holds line breaks.
    status = context.BadArgument("no open document is named " + OneLine(args[0]));
    return false;
}

// activity [NAME]
CommandStatus Activity(CommandContext& context, const CommandArgs& args) {
    UIDRef doc;
    CommandStatus status = CommandStatus::kDone;
    // `status` is written only when DocumentArgument returns false, so its kDone start value is
    // never returned here.
    if (!DocumentArgument(context, args, doc, status)) return status;
    // The diagnostics come from the execution context's session; a plug-in without IQLDiagnostics
    // there makes the command fail.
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
    // Each item is printed with its property's path in front: a property with path P and two items
    // prints two lines, "P a" and "P b".
    for (const XMPArrayProperty& property : HostServices::ReadXMPArrays(doc))
        for (const std::string& item : property.items) context.Out().Line(property.path + " " + OneLine(item));
    return CommandStatus::kDone;
}

}  // namespace

void RegisterActivityCommands(CommandRegistry& registry) {
    // The two numbers are the fewest and most arguments, so NAME may be given or left out.
    registry.Add({"activity", "[NAME]",
                  "Print the activity entries the plug-in holds for the document NAME (by default the front one).", 0,
                  1, Activity});
    registry.Add({"xmp", "[NAME]",
                  "Print the items of the XMP array properties of the document NAME (by default the front one).", 0, 1,
                  Xmp});
}
