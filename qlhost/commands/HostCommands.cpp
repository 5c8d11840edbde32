// The host program's own commands: help, echo, encoding, answer, keys, progress, quit, exit.
#include <algorithm>
#include <string>
#include <vector>

#include "host/sdk/PlatformEncoding.h"
#include "qlhost/console/AlertPrinter.h"
#include "qlhost/commands/CommandAreas.h"
#include "qlhost/script/CommandContext.h"
#include "qlhost/script/CommandRegistry.h"
#include "qlhost/console/Console.h"
#include "qlhost/console/ProgressPrinter.h"

namespace {

// Joins with single blanks, so the args "doc" and "new" give "doc new"; no arguments give an empty
// string.
std::string Joined(const CommandArgs& args) {
    std::string text;
    for (const std::string& a : args) {
        if (!text.empty()) text += ' ';
        text += a;
    }
    return text;
}

// Help fits a terminal of 80 columns: the usages in a column of at most
// kUsageColumn characters, each command's text wrapped beside it; a longer
// usage has a line of its own, its text below it in the same column.
constexpr size_t kHelpWidth = 80;
// Usages longer than this get a line of their own and do not widen the column for the others.
constexpr size_t kUsageColumn = 30;

// The words of `text` in lines of at most `width` characters (a longer word
// has a line of its own).
std::vector<std::string> Wrapped(const std::string& text, size_t width) {
    // Starts with one empty line, so blank or empty text still yields one line; Help depends on
    // this when it reads text[0].
    std::vector<std::string> lines(1);
    // Runs of blanks are skipped. For example, Wrapped("aa bb cc", 5) gives "aa bb" (2+1+2=5 fits)
    // and then "cc" (5+1+2 exceeds 5).
    for (size_t at = text.find_first_not_of(' '); at != std::string::npos; at = text.find_first_not_of(' ', at)) {
        // find returns npos for the last word, and min turns that into the text's end.
        const size_t end = std::min(text.find(' ', at), text.size());
        const std::string word = text.substr(at, end - at);
        // A new line is opened only when the current one already has words, so a word longer than
        // width stays alone on its line.
        if (!lines.back().empty() && lines.back().size() + 1 + word.size() > width) lines.emplace_back();
        lines.back() += (lines.back().empty() ? "" : " ") + word;
        at = end;
    }
    return lines;
}

CommandStatus Help(CommandContext& context, const CommandArgs& args) {
    // A match is the exact name or the name followed by a blank: "help doc" matches "doc new" but
    // not "docx", and "help do" matches nothing, which is an error. With no arguments every
    // command is shown.
    const std::string wanted = Joined(args);
    std::vector<const Command*> shown;
    for (const Command* c : context.Registry().List())
        if (wanted.empty() || c->name == wanted || c->name.starts_with(wanted + " ")) shown.push_back(c);
    if (shown.empty()) return context.BadArgument("no command \"" + wanted + "\"");
    const auto usageOf = [](const Command* c) { return c->synopsis.empty() ? c->name : c->name + " " + c->synopsis; };
    // width is the longest usage that still fits in kUsageColumn, so the column is only as wide as
    // the listed commands need.
    size_t width = 0;
    for (const Command* c : shown)
        if (const size_t w = usageOf(c).size(); w <= kUsageColumn) width = std::max(width, w);
    // Two leading blanks, the usage column, then a two-blank gap. With width 28 the indent is 32
    // and the help text wraps at 80-32=48.
    const std::string indent(2 + width + 2, ' ');
    for (const Command* c : shown) {
        std::string usage = usageOf(c);
        const std::vector<std::string> text = Wrapped(c->help, kHelpWidth - indent.size());
        size_t first = 0;
        // Only usages wider than the column get here; all their wrapped text then goes on indented
        // lines below.
        if (usage.size() > width) {
            context.Out().Line("  " + usage);
        } else {
            usage.resize(width, ' ');
            context.Out().Line("  " + usage + "  " + text[0]);
            first = 1;
        }
        for (size_t i = first; i < text.size(); ++i) context.Out().Line(indent + text[i]);
    }
    return CommandStatus::kDone;
}

// Answers 1 for "on", 0 for "off", -1 for anything else.
int OnOff(const std::string& word) { return word == "on" ? 1 : word == "off" ? 0 : -1; }

}  // namespace

void RegisterHostCommands(CommandRegistry& registry) {
    // The minimum of 0 with any maximum lets "help doc new" reach Help as two arguments, which
    // Joined puts back together.
    registry.Add({"help", "[COMMAND]", "List the commands (or those whose name begins with COMMAND).", 0,
                  Command::kAnyCount, Help});
    registry.Add({"echo", "[TEXT...]", "Print the arguments, separated by single blanks.", 0, Command::kAnyCount,
                  [](CommandContext& context, const CommandArgs& args) {
                      context.Out().Line(Joined(args));
                      return CommandStatus::kDone;
                  }});
    registry.Add({"encoding", "[utf-8|mac-roman]",
                  "Print the platform encoding, or set it (mac-roman: the Mac host's).", 0, 1,
                  [](CommandContext& context, const CommandArgs& args) {
                      // With no argument the current mode is only printed; after a change the new
                      // mode is printed.
                      if (!args.empty()) {
                          PlatformEncoding::Mode mode{};
                          if (!PlatformEncoding::ParseMode(args[0], mode))
                              return context.BadArgument("takes utf-8 or mac-roman");
                          PlatformEncoding::SetMode(mode);
                      }
                      context.Out().Line(std::string("encoding: ") +
                                         PlatformEncoding::ModeName(PlatformEncoding::GetMode()));
                      return CommandStatus::kDone;
                  }});
    registry.Add({"answer", "BUTTON", "Answer the next modal alert with the button whose text is BUTTON.", 1, 1,
                  [](CommandContext& context, const CommandArgs& args) {
                      // Only queued here; whether the button exists is found out when an alert is
                      // shown.
                      context.Alerts().QueueAnswer(args[0]);
                      return CommandStatus::kDone;
                  }});
    registry.Add({"keys", "on|off", "Print alerts by their message keys (on) or their texts (off).", 1, 1,
                  [](CommandContext& context, const CommandArgs& args) {
                      // Anything but exactly "on" or "off" is rejected, including "ON".
                      const int on = OnOff(args[0]);
                      if (on < 0) return context.BadArgument("takes on or off");
                      context.Alerts().SetShowKeys(on == 1);
                      return CommandStatus::kDone;
                  }});
    registry.Add({"progress", "on|off", "Print one line for each progress bar as it closes (on), or nothing (off).",
                  1, 1, [](CommandContext& context, const CommandArgs& args) {
                      const int on = OnOff(args[0]);
                      if (on < 0) return context.BadArgument("takes on or off");
                      context.Progress().SetEnabled(on == 1);
                      return CommandStatus::kDone;
                  }});
    // quit and exit share one handler that returns kQuit without touching anything.
    const auto quit = [](CommandContext&, const CommandArgs&) { return CommandStatus::kQuit; };
    registry.Add({"quit", "", "End the run.", 0, 0, quit});
    registry.Add({"exit", "", "End the run (same as quit).", 0, 0, quit});
}
