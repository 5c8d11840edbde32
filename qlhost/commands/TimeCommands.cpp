// Commands on the host's clock, its idle time and the application's state:
// set, advance and show the clock, let idle tasks run, send the application
// to the background and bring it back.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "host/app/HostApplication.h"
#include "qlhost/commands/CommandAreas.h"
#include "qlhost/script/CommandContext.h"
#include "qlhost/script/CommandRegistry.h"
#include "qlhost/console/Console.h"
#include "qlhost/console/OneLine.h"

namespace {

// The longest idle period one command runs: a day of host time.
constexpr int64 kMaxIdleMilliseconds = 24LL * 60 * 60 * 1000;
// The most the clock moves on in one step: a year.
constexpr int64 kMaxAdvanceSeconds = 366LL * 24 * 60 * 60;

HostServices* Services() {
    HostApplication* host = HostApplication::Instance();
    return host ? &host->GetHostServices() : nullptr;
}

// A whole decimal number from `min` to `max`, the whole word.
bool ParseNumber(std::string_view text, int64 min, int64 max, int64& value) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= min && value <= max;
}

// Three numbers of `digits` digits each, separated by `separator`.
bool ParseFields(std::string_view text, char separator, const int (&digits)[3], int32 (&fields)[3]) {
    size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            if (at >= text.size() || text[at] != separator) return false;
            ++at;
        }
        const std::string_view field = text.substr(at, static_cast<size_t>(digits[i]));
        if (field.size() != static_cast<size_t>(digits[i])) return false;
        for (char c : field)
            if (c < '0' || c > '9') return false;
        int64 value = 0;
        if (!ParseNumber(field, 0, 9999, value)) return false;
        fields[i] = static_cast<int32>(value);
        at += field.size();
    }
    return at == text.size();
}

std::string TwoDigits(int32 n) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", static_cast<int>(n));
    return text;
}

// clock: prints the host clock's date and time.
CommandStatus Clock(CommandContext& context, const CommandArgs&) {
    HostServices* services = Services();
    if (!services) return context.Failed("the host has no clock");
    const IDTime now = services->GetClock().Now();
    int32 year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    now.GetDate(year, month, day);
    now.GetTime(hour, minute, second);
    context.Out().Line("clock: " + std::to_string(year) + "-" + TwoDigits(month) + "-" + TwoDigits(day) + " " +
                       TwoDigits(hour) + ":" + TwoDigits(minute) + ":" + TwoDigits(second) +
                       (services->GetClock().IsVirtual() ? " (virtual)" : " (real)"));
    return CommandStatus::kDone;
}

// clock set HH:MM:SS [YYYY-MM-DD]
CommandStatus ClockSet(CommandContext& context, const CommandArgs& args) {
    HostServices* services = Services();
    if (!services) return context.Failed("the host has no clock");
    int32 time[3] = {};
    if (!ParseFields(args[0], ':', {2, 2, 2}, time))
        return context.BadArgument("the time is written HH:MM:SS (e.g. 09:30:00)");
    if (args.size() == 1) {
        if (!services->GetClock().SetVirtualTimeOfDay(time[0], time[1], time[2]))
            return context.BadArgument("no such time of day: " + OneLine(args[0]));
        return CommandStatus::kDone;
    }
    int32 date[3] = {};
    if (!ParseFields(args[1], '-', {4, 2, 2}, date))
        return context.BadArgument("the date is written YYYY-MM-DD (e.g. 2026-12-16)");
    if (!services->GetClock().SetVirtual(date[0], date[1], date[2], time[0], time[1], time[2]))
        return context.BadArgument("no such date and time: " + OneLine(args[1]) + " " + OneLine(args[0]));
    return CommandStatus::kDone;
}

// clock advance SECONDS
CommandStatus ClockAdvance(CommandContext& context, const CommandArgs& args) {
    HostServices* services = Services();
    if (!services) return context.Failed("the host has no clock");
    int64 seconds = 0;
    if (!ParseNumber(args[0], 0, kMaxAdvanceSeconds, seconds))
        return context.BadArgument("SECONDS takes a whole number from 0 to 31622400 (a year)");
    if (!services->GetClock().AdvanceSeconds(seconds))
        return context.Failed("the clock is real; set it first (clock set)");
    return CommandStatus::kDone;
}

// clock real
CommandStatus ClockReal(CommandContext& context, const CommandArgs&) {
    HostServices* services = Services();
    if (!services) return context.Failed("the host has no clock");
    services->GetClock().UseReal();
    return CommandStatus::kDone;
}

// idle MILLISECONDS
CommandStatus Idle(CommandContext& context, const CommandArgs& args) {
    HostServices* services = Services();
    if (!services) return context.Failed("the host has no idle tasks");
    int64 ms = 0;
    if (!ParseNumber(args[0], 0, kMaxIdleMilliseconds, ms))
        return context.BadArgument("MILLISECONDS takes a whole number from 0 to 86400000");
    services->GetIdleScheduler().RunIdle(static_cast<uint32>(ms));
    return CommandStatus::kDone;
}

CommandStatus SetApplicationActive(CommandContext& context, bool active) {
    HostServices* services = Services();
    if (!services) return context.Failed("the host has no application state");
    services->GetApplicationState().SetActive(active);
    return CommandStatus::kDone;
}

}  // namespace

void RegisterTimeCommands(CommandRegistry& registry) {
    registry.Add({"clock", "", "Print the host clock's date and time and whether it is virtual.", 0, 0, Clock});
    registry.Add({"clock set", "HH:MM:SS [YYYY-MM-DD]",
                  "Make the host clock virtual at this time (of today's date shown, or of the date given).", 1, 2,
                  ClockSet});
    registry.Add({"clock advance", "SECONDS", "Move the virtual host clock on.", 1, 1, ClockAdvance});
    registry.Add({"clock real", "", "Let the host clock follow the system's time again.", 0, 0, ClockReal});
    registry.Add({"idle", "MILLISECONDS", "Let the host idle this long, running its idle tasks as they come due.", 1,
                  1, Idle});
    registry.Add({"app background", "", "Send the application to the background.", 0, 0,
                  [](CommandContext& c, const CommandArgs&) { return SetApplicationActive(c, false); }});
    registry.Add({"app foreground", "", "Bring the application back to the foreground.", 0, 0,
                  [](CommandContext& c, const CommandArgs&) { return SetApplicationActive(c, true); }});
}
