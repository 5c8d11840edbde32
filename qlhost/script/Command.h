#pragma once
// One command of the host program: its name, what it takes, what it does.
#include <functional>
#include <string>
#include <vector>

#include "qlhost/script/CommandStatus.h"

class CommandContext;

// The words after the command's name.
using CommandArgs = std::vector<std::string>;
using CommandHandler = std::function<CommandStatus(CommandContext& context, const CommandArgs& args)>;

struct Command {
    // One or more words ("echo", "xml tree"). The longest name that starts
    // a line wins, so "prefs" and "prefs set" can both exist.
    std::string name;
    // The arguments as shown by help, e.g. "FIELD VALUE"; empty for none.
    std::string synopsis;
    // One line for help.
    std::string help;
    // Argument counts the registry checks before calling the handler; a
    // wrong count is a bad argument. kAnyCount: no upper bound.
    int minArgs = 0;
    int maxArgs = 0;
    CommandHandler handler;
    // Whether a line with these arguments holds a secret (a password typed
    // on it): the interactive prompt keeps such a line out of its history.
    // None: no line of the command does.
    std::function<bool(const CommandArgs& args)> holdsSecret = {};

    static constexpr int kAnyCount = -1;
};
