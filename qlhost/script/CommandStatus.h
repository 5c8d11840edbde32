#pragma once
// What a command answers, and the exit status each answer gives the program.

enum class CommandStatus {
    kDone,         // the command ran (its operation may have shown failure alerts)
    kFailed,       // the host lacks what the command needs; stops the script
    kBadArgument,  // unknown command or bad arguments; stops the script
    kQuit,         // ends the run, as if the input had ended
};

// The program's exit status for a run that ended with `status`.
constexpr int ExitStatusFor(CommandStatus status) {
    switch (status) {
        case CommandStatus::kFailed: return 1;
        case CommandStatus::kBadArgument: return 2;
        case CommandStatus::kDone:
        case CommandStatus::kQuit: break;
    }
    return 0;
}
