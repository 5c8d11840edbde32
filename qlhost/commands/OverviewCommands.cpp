// Commands on the group overview extension panel, as the host's extension
// library hosts it: what the extension sent and took in, the user's
// right-click in it (its popup request), reloading and closing it, and
// making the library impossible to load for the plug-in.
#include <algorithm>
#include <string>
#include <string_view>

#include "host/app/CSXSExtensions.h"
#include "host/sdk/SDKPlugPlug.h"
#include "qlhost/commands/CommandAreas.h"
#include "qlhost/script/CommandContext.h"
#include "qlhost/script/CommandRegistry.h"
#include "qlhost/console/Console.h"
#include "qlhost/console/AddressMask.h"
#include "qlhost/console/OneLine.h"
#include "quillonui/common/QLUIID.h"

namespace {

constexpr const char* kReadyEvent = "com.adobe.csxs.events.ready";
constexpr const char* kShowPopupMenuEvent = "com.adobe.csxs.events.showPopupMenu";
constexpr const char* kSendAddressEvent = "com.adobe.csxs.events.SendAddress";

// Where the user right-clicks in the extension's panel (screen coordinates).
constexpr PMPoint kPopupPoint(900, 300);

// The folder the plug-in is pointed to by `overview fail`: no library there.
std::string MissingFolder() { return SDKPlugPlug::ProgramFolder() + "/no-extension-library"; }

// The host's view of the extension library in the program's folder.
bool Open(CommandContext& context, CSXSExtensions& extensions) {
    if (extensions.IsAvailable()) return true;
    context.Failed(extensions.Error());
    return false;
}

// overview
CommandStatus Overview(CommandContext& context, const CommandArgs&) {
    CSXSExtensions extensions(SDKPlugPlug::ProgramFolder());
    if (!Open(context, extensions)) return CommandStatus::kFailed;
    if (!extensions.IsLoaded(kQLUIGroupOverviewExtensionID)) {
        context.Out().Line("overview: not loaded");
        return CommandStatus::kDone;
    }
    for (const CSXSExtensions::Event& e : extensions.History(kQLUIGroupOverviewExtensionID)) {
        if (e.type == kReadyEvent)
            context.Out().Line("overview: ready");
        else if (e.type == kSendAddressEvent)
            context.Out().Line("overview: address " + OneLine(MaskAddressPasswords(e.data)));
        else if (e.type == kShowPopupMenuEvent)
            context.Out().Line("overview: popup " + OneLine(e.data));
        else
            context.Out().Line("overview: event " + OneLine(e.type) + " " + OneLine(e.data));
    }
    return CommandStatus::kDone;
}

// overview popup DATA
CommandStatus OverviewPopup(CommandContext& context, const CommandArgs& args) {
    CSXSExtensions extensions(SDKPlugPlug::ProgramFolder());
    if (!Open(context, extensions)) return CommandStatus::kFailed;
    if (!extensions.SendPopup(kQLUIGroupOverviewExtensionID, args[0], kPopupPoint))
        return context.BadArgument("the group overview is not loaded (panel press overview shows it)");
    return CommandStatus::kDone;
}

// overview reload
CommandStatus OverviewReload(CommandContext& context, const CommandArgs&) {
    CSXSExtensions extensions(SDKPlugPlug::ProgramFolder());
    if (!Open(context, extensions)) return CommandStatus::kFailed;
    if (!extensions.ReportReady(kQLUIGroupOverviewExtensionID))
        return context.BadArgument("the group overview is not loaded (panel press overview shows it)");
    return CommandStatus::kDone;
}

// overview unload
CommandStatus OverviewUnload(CommandContext& context, const CommandArgs&) {
    CSXSExtensions extensions(SDKPlugPlug::ProgramFolder());
    if (!Open(context, extensions)) return CommandStatus::kFailed;
    extensions.Unload(kQLUIGroupOverviewExtensionID);  // not loaded: nothing to close
    return CommandStatus::kDone;
}

// overview fail [on|off]
CommandStatus OverviewFail(CommandContext& context, const CommandArgs& args) {
    const std::string mode = args.empty() ? "on" : args[0];
    if (mode == "on")
        SDKPlugPlug::SetApplicationFolder(MissingFolder());
    else if (mode == "off")
        SDKPlugPlug::SetApplicationFolder("");
    else
        return context.BadArgument("takes on or off");
    return CommandStatus::kDone;
}

}  // namespace

void RegisterOverviewCommands(CommandRegistry& registry) {
    registry.Add({"overview", "",
                  "Print what the group overview extension sent and took in since it loaded (ready, address with "
                  "the password masked, popup), or that it is not loaded.",
                  0, 0, Overview});
    registry.Add({"overview popup", "DATA",
                  "Right-click in the group overview: the extension asks for the popup menu of the project DATA.", 1,
                  1, OverviewPopup});
    registry.Add({"overview reload", "", "Reload the group overview's page: the extension reports ready again.", 0,
                  0, OverviewReload});
    registry.Add({"overview unload", "", "Close the group overview extension; the next press loads it again.", 0, 0,
                  OverviewUnload});
    registry.Add({"overview fail", "[on|off]",
                  "on (the default): the plug-in cannot load the host's extension library from now on; off: it can "
                  "again.",
                  0, 1, OverviewFail});
}
