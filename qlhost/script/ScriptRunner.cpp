/*
 * Turns one command line into a handler call. The registry matches the leading words to a command
 * and reports how many words its name used; the remaining words are the arguments, and their count
 * is checked against the command's bounds. Refusals go through the context's BadArgument, which
 * gets the location and, once known, the command name. Run passes a reader's lines through RunLine
 * and uses each status to decide whether to go on.
 */
#include "qlhost/script/ScriptRunner.h"

#include <vector>

#include "qlhost/script/CommandContext.h"
#include "qlhost/script/CommandLine.h"
#include "qlhost/script/CommandRegistry.h"
#include "qlhost/console/LineReader.h"

namespace {

// Adds "s" unless n is 1: CountText(2, "argument") gives "2 arguments", and CountText(1,
// "argument") gives "1 argument".
std::string CountText(int n, const char* noun) {
    return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

std::string UsageOf(const Command& c) { return c.synopsis.empty() ? c.name : c.name + " " + c.synopsis; }

}  // namespace

CommandStatus ScriptRunner::RunLine(std::string_view line, const std::string& location) {
    context_.SetLocation(location);
    // Cleared so that an error raised before a command is found is not reported under the previous
    // line's command.
    context_.SetCommandName(std::string());
    std::vector<std::string> words;
    std::string error;
    if (!CommandLine::Split(line, words, error)) return context_.BadArgument(error);
    if (words.empty()) return CommandStatus::kDone;

    size_t nameWords = 0;
    // nameWords says how many leading words the matched name used; those words are skipped when
    // the arguments are built.
    const Command* command = registry_.Find(words, nameWords);
    if (!command) {
        std::string shown = words[0];
        // Name the second word too when the first one begins some command's name.
        if (words.size() > 1) {
            for (const Command* c : registry_.List())
                if (c->name.starts_with(words[0] + " ")) {
                    shown += " " + words[1];
                    break;
                }
        }
        std::string hint;
        // With two nearest names a and b, the hint reads: did you mean "a" or "b"?
        for (const std::string& name : registry_.Nearest(words))
            hint += (hint.empty() ? "did you mean \"" : " or \"") + name + "\"";
        return context_.BadArgument("unknown command \"" + shown + "\" (" +
                                    (hint.empty() ? "\"help\" lists the commands" : hint + "?") + ")");
    }

    context_.SetCommandName(command->name);
    const CommandArgs args(words.begin() + static_cast<std::ptrdiff_t>(nameWords), words.end());
    const int count = static_cast<int>(args.size());
    // Example: with minArgs 1 and maxArgs 3, no arguments yields "takes 1 to 3 arguments, not 0
    // (usage: ...)".
    if (count < command->minArgs || (command->maxArgs != Command::kAnyCount && count > command->maxArgs)) {
        std::string expected;
        if (command->minArgs == command->maxArgs)
            expected = CountText(command->minArgs, "argument");
        else if (command->maxArgs == Command::kAnyCount)
            expected = "at least " + CountText(command->minArgs, "argument");
        else
            expected = std::to_string(command->minArgs) + " to " + CountText(command->maxArgs, "argument");
        return context_.BadArgument("takes " + expected + ", not " + std::to_string(count) + " (usage: " +
                                    UsageOf(*command) + ")");
    }
    const CommandStatus status = command->handler(context_, args);
    context_.SetCommandName(std::string());
    // The hook runs only after a handler ran, not after a blank or refused line.
    if (after_) after_();
    return status;
}

CommandStatus ScriptRunner::Run(LineReader& reader, bool keepGoing) {
    std::string line;
    while (reader.ReadLine(line)) {
        const CommandStatus status = RunLine(line, reader.Location());
        if (status == CommandStatus::kQuit) return status;
        if (status != CommandStatus::kDone && !keepGoing) return status;
    }
    return CommandStatus::kDone;
}
