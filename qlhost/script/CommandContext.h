#pragma once
// What a command handler works with: the console, the alert and progress
// printers, the command table, and the way to report a bad argument or a
// failure with the place the command came from.
#include <string>
#include <string_view>

#include "qlhost/script/CommandStatus.h"

class AlertPrinter;
class CommandRegistry;
class Console;
class ProgressPrinter;
class URLPrinter;

class CommandContext {
public:
    CommandContext(Console& console, AlertPrinter& alerts, ProgressPrinter& progress, const CommandRegistry& registry)
        : console_(console), alerts_(alerts), progress_(progress), registry_(registry) {}

    Console& Out() { return console_; }
    AlertPrinter& Alerts() { return alerts_; }
    ProgressPrinter& Progress() { return progress_; }
    const CommandRegistry& Registry() const { return registry_; }

    // Reports a bad argument of the running command on standard error and
    // answers kBadArgument. Never put a secret into `message`.
    CommandStatus BadArgument(std::string_view message);
    // Reports that the host lacks what the running command needs (a missing
    // component or interface) and answers kFailed.
    CommandStatus Failed(std::string_view message);
    // Reports a problem on standard error that does not stop the command.
    void Warning(std::string_view message);

    // Where opened addresses print (`browser on|off`); null when the host
    // program installed none.
    void SetURLPrinter(URLPrinter* urls) { urls_ = urls; }
    URLPrinter* URLs() const { return urls_; }

    // Set by the script runner: where the running line comes from
    // ("script.ql:3", "-e 2"; empty at the interactive prompt) and the name
    // of the running command (empty while none is known).
    void SetLocation(std::string location) { location_ = std::move(location); }
    void SetCommandName(std::string name) { commandName_ = std::move(name); }
    // "LOCATION: NAME: " as far as known.
    std::string MessagePrefix() const;

private:
    Console& console_;
    AlertPrinter& alerts_;
    ProgressPrinter& progress_;
    const CommandRegistry& registry_;
    std::string location_;
    std::string commandName_;
    URLPrinter* urls_ = nullptr;
};
