// Commands on the front dialog, worked as a user would through the host's
// driver: list its widgets, fill in text boxes (at once or key by key),
// choose drop-down items, press buttons, OK and Cancel. Widgets are named by
// the roles their dialog's resource gives them.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include <iostream>

#include "host/app/UIDriver.h"
#include "host/sdk/IDialog.h"
#include "host/sdk/IDialogMgr.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/UIServices.h"
#include "qlhost/commands/CommandAreas.h"
#include "qlhost/script/CommandContext.h"
#include "qlhost/script/CommandRegistry.h"
#include "qlhost/console/Console.h"
#include "qlhost/console/EditLineReader.h"
#include "qlhost/console/OneLine.h"

namespace {

const char* const kNoDialog = "no dialog is open";
const char* const kPasswordBoxKind = "passwordbox";  // WidgetDescription::kind of a password box

CommandStatus Done(CommandContext& context, const UIStatus& status) {
    return status ? CommandStatus::kDone : context.Failed(status.message);
}

std::string Number(PMReal value) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string Frame(const PMRect& r) {
    return Number(r.Left()) + "," + Number(r.Top()) + "," + Number(r.Right()) + "," + Number(r.Bottom());
}

std::string Quoted(const PMString& text) { return QuotedLine(text.Shown().GetUTF8String()); }

std::string WidgetLine(const WidgetDescription& w) {
    std::string line(2 * static_cast<size_t>(w.depth > 1 ? w.depth - 1 : 0), ' ');
    line += w.role.IsEmpty() ? std::string("-") : OneLine(w.role.GetUTF8String());
    line += " " + w.kind;
    line += w.visible ? " visible" : " hidden";
    line += w.enabled ? " enabled" : " disabled";
    line += " frame=" + Frame(w.frame);
    if (w.hasState) line += w.selected ? " on" : " off";
    if (w.isList) {
        line += " item=";
        if (w.selectedItem >= 0 && w.selectedItem < static_cast<int32>(w.items.size()))
            line += std::to_string(w.selectedItem) + " " + Quoted(w.items[static_cast<size_t>(w.selectedItem)]);
        else
            line += "none";
        line += " items=";
        for (size_t i = 0; i < w.items.size(); ++i) line += (i ? "," : "") + Quoted(w.items[i]);
    } else if (w.hasText) {
        line += " text=" + Quoted(w.text);
    }
    return line;
}

CommandStatus DialogShow(CommandContext& context, const CommandArgs&) {
    const auto dialogs = UIDriver::ListDialogs();
    if (dialogs.empty()) return context.Failed(kNoDialog);
    const DialogDescription& d = dialogs.back();
    context.Out().Line("dialog: " + OneLine(d.title.Shown().GetUTF8String()));
    context.Out().Line("frame: " + Frame(d.frame));
    if (d.selectedWidget.IsValid())
        context.Out().Line("selected: " + (d.selectedRole.IsEmpty() ? std::string("-") : d.selectedRole.GetUTF8String()));
    for (const WidgetDescription& w : d.widgets)
        if (w.depth > 0) context.Out().Line(WidgetLine(w));  // depth 0: the dialog itself
    return CommandStatus::kDone;
}

// Whether ROLE names a password box of the front dialog.
bool IsPasswordBox(const std::string& role) {
    const auto dialogs = UIDriver::ListDialogs();
    if (dialogs.empty()) return false;
    for (const WidgetDescription& w : dialogs.back().widgets)
        if (w.kind == kPasswordBoxKind && w.role.GetUTF8String() == role) return true;
    return false;
}

// The text of "dialog set ROLE -": a line of standard input; on a terminal
// it is asked for, and a password box's value is typed without echo.
bool ReadText(const std::string& role, std::string& text) {
    if (!isatty(STDIN_FILENO)) return static_cast<bool>(std::getline(std::cin, text));
    const std::string prompt = OneLine(role) + ": ";
    return IsPasswordBox(role) ? EditLineReader::ReadHidden(prompt, text) : EditLineReader::Ask(prompt, text);
}

CommandStatus DialogSet(CommandContext& context, const CommandArgs& args) {
    std::string value = args[1];
    if (value == "-" && !ReadText(args[0], value))
        return context.BadArgument("no text for " + OneLine(args[0]) + " on standard input");
    PMString text(value);
    text.SetTranslatable(false);
    return Done(context, UIDriver::SetDialogText(args[0], text));
}

CommandStatus DialogType(CommandContext& context, const CommandArgs& args) {
    return Done(context, UIDriver::TypeDialogText(args[0], args[1]));
}

bool ParseIndex(const std::string& text, int32& index) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    const long n = std::strtol(text.c_str(), nullptr, 10);
    if (errno != 0 || n > INT32_MAX) return false;
    index = static_cast<int32>(n);
    return true;
}

// ITEM is an item's text (exact, else ignoring letter case); when no item has
// that text and ITEM is a whole number, the item at that position (from 0).
CommandStatus DialogChoose(CommandContext& context, const CommandArgs& args) {
    PMString text(args[1]);
    text.SetTranslatable(false);
    const UIStatus byText = UIDriver::ChooseDialogItem(args[0], text);
    int32 index = 0;
    if (!byText && ParseIndex(args[1], index)) {
        const UIStatus byIndex = UIDriver::ChooseDialogItem(args[0], index);
        if (byIndex) return CommandStatus::kDone;
    }
    return Done(context, byText);
}

CommandStatus DialogPress(CommandContext& context, const CommandArgs& args) {
    return Done(context, UIDriver::PressDialogWidget(args[0]));
}

// OK: prints whether the dialog closed or refused its fields, and then which
// widget it selected; then names each dialog that its OK opened (a dialog
// that leads to the next one).
CommandStatus DialogOK(CommandContext& context, const CommandArgs&) {
    InterfacePtr<IDialogMgr> dialogs(UIServices::QueryDialogMgr());
    InterfacePtr<IDialog> front(dialogs ? dialogs->QueryFrontDialog() : nullptr);
    const size_t before = UIDriver::ListDialogs().size();
    if (const UIStatus s = UIDriver::PressDialogOK(); !s) return context.Failed(s.message);
    const auto after = UIDriver::ListDialogs();
    if (front && !front->IsOpen()) {
        context.Out().Line("dialog: closed");
        for (size_t i = before > 0 ? before - 1 : 0; i < after.size(); ++i)
            context.Out().Line("dialog: " + OneLine(after[i].title.Shown().GetUTF8String()));
    } else if (!after.empty()) {
        const DialogDescription& d = after.back();
        context.Out().Line("dialog: refused, selected " +
                           (d.selectedRole.IsEmpty() ? std::string("-") : d.selectedRole.GetUTF8String()));
    }
    return CommandStatus::kDone;
}

CommandStatus DialogCancel(CommandContext& context, const CommandArgs&) {
    if (const UIStatus s = UIDriver::PressDialogCancel(); !s) return context.Failed(s.message);
    context.Out().Line("dialog: closed");
    return CommandStatus::kDone;
}

}  // namespace

void RegisterDialogCommands(CommandRegistry& registry) {
    registry.Add({"dialog show", "", "Print the front dialog: its title, frame and every widget.", 0, 0, DialogShow});
    // A password typed on the line stays out of the prompt's history.
    const auto intoPasswordBox = [](const CommandArgs& args) { return args[1] != "-" && IsPasswordBox(args[0]); };
    registry.Add({"dialog set", "ROLE TEXT",
                  "Replace the text of the text box ROLE with TEXT; with -, with a line of standard input "
                  "(typed unseen into a password box on a terminal).",
                  2, 2, DialogSet, intoPasswordBox});
    registry.Add({"dialog type", "ROLE TEXT", "Type TEXT into the text box ROLE key by key.", 2, 2, DialogType,
                  intoPasswordBox});
    registry.Add({"dialog choose", "ROLE ITEM", "Choose ITEM (its text, or its position from 0) in the drop-down ROLE.",
                  2, 2, DialogChoose});
    registry.Add({"dialog press", "ROLE", "Click the button, radio button or check box ROLE.", 1, 1, DialogPress});
    registry.Add({"dialog ok", "", "Press OK; prints whether the dialog closed or refused.", 0, 0, DialogOK});
    registry.Add({"dialog cancel", "", "Press Cancel.", 0, 0, DialogCancel});
}
