// Commands that show and change the plug-in's settings on the workspace.
#include "host/sdk/CmdUtils.h"
#include "host/sdk/ISession.h"
#include "host/sdk/InterfacePtr.h"
#include "qlhost/commands/CommandAreas.h"
#include "qlhost/script/CommandContext.h"
#include "qlhost/script/CommandRegistry.h"
#include "qlhost/console/Console.h"
#include "qlhost/console/OneLine.h"
#include "qlhost/PasswordStore.h"
#include "qlhost/commands/SettingsField.h"
#include "quillonui/plugin/IQLDiagnostics.h"
#include "store/api/QLStoreID.h"

namespace {

// The workspace interface is kept beside its settings so that PrefsSet can still build the
// workspace's UIDRef when it sends the command.
struct Workspace {
    InterfacePtr<IWorkspace> workspace;
    InterfacePtr<IQLSettings> settings;
};

Workspace SessionWorkspace() {
    Workspace w;
    // With no session the workspace stays null, the settings query on it yields null too, and
    // callers report kNoSettings.
    if (ISession* session = GetExecutionContextSession()) w.workspace.reset(session->QueryWorkspace());
    w.settings = InterfacePtr<IQLSettings>(w.workspace, UseDefaultIID());
    return w;
}

const char* const kNoSettings = "the workspace has no settings (is the store registered?)";

// prefs: every field as "Field = value".
CommandStatus PrefsShow(CommandContext& context, const CommandArgs&) {
    const Workspace w = SessionWorkspace();
    if (!w.settings) return context.Failed(kNoSettings);
    // Fields print in the order SettingsField::All gives them. Each value is whatever the field's
    // Show returns, passed through OneLine to stay on one line.
    for (const SettingsField& f : SettingsField::All())
        context.Out().Line(std::string(f.name) + " = " + OneLine(f.Show(*w.settings)));
    // The password-store line is printed only when DescribePasswordStore returns text.
    if (const std::string where = DescribePasswordStore(); !where.empty())
        context.Out().Line("# passwords are kept in " + where);
    return CommandStatus::kDone;
}

// prefs dialog: the Preferences dialog on the plug-in's page, as the
// plug-in's Preferences action opens it.
CommandStatus PrefsDialog(CommandContext& context, const CommandArgs&) {
    InterfacePtr<IQLDiagnostics> diagnostics(GetExecutionContextSession(), UseDefaultIID());
    if (!diagnostics) return context.Failed("the plug-in offers no diagnostics interface");
    if (!diagnostics->ShowPrefsDialog()) return context.Failed("the Preferences dialog could not be opened");
    context.Out().Line("dialog: Preferences");
    return CommandStatus::kDone;
}

// prefs set FIELD VALUE: stores one field the way the plug-in's dialogs do.
// The value never appears in a message: it may be a password.
CommandStatus PrefsSet(CommandContext& context, const CommandArgs& args) {
    // FIELD and VALUE are both checked before the workspace is looked up. A bad field or value is
    // therefore reported as a bad argument even when no settings exist.
    const SettingsField* field = SettingsField::Find(args[0]);
    if (!field) return context.BadArgument("unknown field \"" + OneLine(args[0]) + "\" (\"prefs\" lists the fields)");
    SettingsField::Value value;
    // The message names what the field accepts, never the value that was given.
    if (!field->Parse(args[1], value))
        return context.BadArgument(std::string(field->name) + " takes " + std::string(field->Accepts()));

    const Workspace w = SessionWorkspace();
    if (!w.settings) return context.Failed(kNoSettings);
    // kDirect fields are written straight into the workspace's settings. Every other field goes
    // through the store's settings command below.
    if (field->storage == SettingsField::kDirect) {
        field->Set(*w.settings, value);
        return CommandStatus::kDone;
    }

    // The command's data starts as a copy of every field from the workspace's settings, and only
    // the chosen field is overwritten. The data therefore carries the current values of all other
    // fields.
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kQLSetSettingsCmdBoss));
    InterfacePtr<IQLSettings> data(command, UseDefaultIID());
    if (!command || !data) return context.Failed("the store offers no settings command");
    for (const SettingsField& f : SettingsField::All()) f.Copy(*w.settings, *data);
    field->Set(*data, value);
    // The command targets the session's workspace through its UIDRef.
    command->SetItemList(UIDList(::GetUIDRef(w.workspace)));
    if (const ErrorCode error = CmdUtils::ProcessCommand(command); error != kSuccess)
        return context.Failed("the settings command failed with error code " + std::to_string(error));
    return CommandStatus::kDone;
}

}  // namespace

void RegisterPrefsCommands(CommandRegistry& registry) {
    registry.Add({"prefs", "", "Print every settings field as \"Field = value\" (passwords masked) and where passwords are kept.", 0, 0,
                  PrefsShow});
    registry.Add({"prefs set", "FIELD VALUE", "Store VALUE in the settings field FIELD.", 2, 2, PrefsSet,
                  [](const CommandArgs& args) {
                      // Answers true only when args[0] names a known field marked secret. An
                      // unknown field gives false.
                      const SettingsField* field = SettingsField::Find(args[0]);
                      return field && field->secret;
                  }});
    registry.Add({"prefs dialog", "", "Open the Preferences dialog on the plug-in's page.", 0, 0, PrefsDialog});
}
