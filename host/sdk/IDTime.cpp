/*
 * Turns an IDTime's local milliseconds into clock and calendar fields and back. Split is the
 * shared step that gives whole days and the time of day, and the calendar work uses std::chrono's
 * civil-date conversions on those days.
 */
#include "host/sdk/IDTime.h"

#include <chrono>

#include "host/sdk/IClockSource.h"

namespace {

constexpr int64 kMsPerDay = 86'400'000;

// Whole days since 1970-01-01 and the milliseconds into that day.
void Split(int64 ms, int64& days, int64& msOfDay) {
    days = ms / kMsPerDay;
    msOfDay = ms % kMsPerDay;
    // Division truncates toward zero, so a time before 1970 needs this correction: -1 ms gives
    // days 0 and msOfDay -1, corrected to days -1 and msOfDay 86,399,999, which is 23:59:59 on
    // 1969-12-31.
    if (msOfDay < 0) {
        msOfDay += kMsPerDay;
        --days;
    }
}

}  // namespace

void IDTime::CurrentTime() { ms_ = HostLocalMilliseconds(); }

void IDTime::GetTime(int32& hour, int32& minute, int32& second) const {
    int64 days = 0, msOfDay = 0;
    Split(ms_, days, msOfDay);
    const int64 seconds = msOfDay / 1000;
    hour = static_cast<int32>(seconds / 3600);
    minute = static_cast<int32>(seconds / 60 % 60);
    second = static_cast<int32>(seconds % 60);
}

void IDTime::GetDate(int32& year, int32& month, int32& day) const {
    using namespace std::chrono;
    int64 days = 0, msOfDay = 0;
    Split(ms_, days, msOfDay);
    const year_month_day ymd{sys_days{std::chrono::days{days}}};
    year = static_cast<int32>(ymd.year());
    month = static_cast<int32>(static_cast<unsigned>(ymd.month()));
    day = static_cast<int32>(static_cast<unsigned>(ymd.day()));
}

bool IDTime::FromLocal(int32 year, int32 month, int32 day, int32 hour, int32 minute, int32 second, IDTime& out) {
    using namespace std::chrono;
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return false;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
    const year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                             std::chrono::day{static_cast<unsigned>(day)}};
    // The checks above only bound each field on its own; ok() rejects days past the month's end,
    // such as 2023-02-29, leaving out unchanged.
    if (!ymd.ok()) return false;
    const int64 days = sys_days{ymd}.time_since_epoch().count();
    out = IDTime(days * kMsPerDay + (static_cast<int64>(hour) * 3600 + minute * 60 + second) * 1000);
    return true;
}
