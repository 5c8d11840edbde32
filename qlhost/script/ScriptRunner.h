#pragma once
// Runs command lines: splits each into words, finds its command in the
// registry, checks the argument count and calls the handler.
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "qlhost/script/CommandStatus.h"

class CommandContext;
class CommandRegistry;
class LineReader;

class ScriptRunner {
public:
    ScriptRunner(const CommandRegistry& registry, CommandContext& context)
        : registry_(registry), context_(context) {}

    // Runs one line; a blank or comment-only line does nothing. `location`
    // names the line in messages ("script.ql:3", "-e 1", or empty).
    CommandStatus RunLine(std::string_view line, const std::string& location);

    // Runs every line of the reader in order. Without `keepGoing` it stops
    // at the first line that does not answer kDone and answers that status;
    // with it (the interactive prompt) only quit ends the run. kDone or
    // kQuit at the end.
    CommandStatus Run(LineReader& reader, bool keepGoing);

    // Called after each command that ran (the host prints what happened
    // meanwhile); none by default.
    void SetAfterCommand(std::function<void()> after) { after_ = std::move(after); }
    // Runs the same hook when the host has idled between commands (the web
    // page's loop), so that what ended meanwhile is printed at once.
    void AfterIdle() const {
        if (after_) after_();
    }

private:
    const CommandRegistry& registry_;
    CommandContext& context_;
    std::function<void()> after_;
};
