/*
 * Builds the "location: command: " prefix from what the script runner has set, and sends every
 * report, whether a bad argument, a failure or a warning, to the console's error stream with that
 * prefix.
 */
#include "qlhost/script/CommandContext.h"

#include "qlhost/console/Console.h"

std::string CommandContext::MessagePrefix() const {
    std::string prefix;
    // For example "script.ql:3: echo: "; at the prompt the location is empty, which leaves just
    // "echo: ".
    if (!location_.empty()) prefix += location_ + ": ";
    if (!commandName_.empty()) prefix += commandName_ + ": ";
    return prefix;
}

CommandStatus CommandContext::BadArgument(std::string_view message) {
    console_.Error(MessagePrefix() + std::string(message));
    return CommandStatus::kBadArgument;
}

CommandStatus CommandContext::Failed(std::string_view message) {
    console_.Error(MessagePrefix() + std::string(message));
    return CommandStatus::kFailed;
}

void CommandContext::Warning(std::string_view message) { console_.Error(MessagePrefix() + std::string(message)); }
