#pragma once
// A point in the host's local time, read from the host clock:
//
//   IDTime now;
//   now.CurrentTime();
//   int32 hour, minute, second;
//   now.GetTime(hour, minute, second);
//
// The host clock is the system's local time, or a virtual clock the host
// program sets (IClockSource). A value type; reading the clock is safe from
// any thread.
#include "host/sdk/HostTypes.h"

class IDTime {
public:
    // 1970-01-01 00:00:00.
    IDTime() = default;
    // The local civil time in milliseconds since 1970-01-01 00:00:00.
    explicit IDTime(int64 localMilliseconds) : ms_(localMilliseconds) {}

    // Sets this time to the host clock's time now.
    void CurrentTime();

    // Hour 0-23, minute 0-59, second 0-59.
    void GetTime(int32& hour, int32& minute, int32& second) const;
    // Year (e.g. 2024), month 1-12, day 1-31.
    void GetDate(int32& year, int32& month, int32& day) const;
    int64 GetLocalMilliseconds() const { return ms_; }

    // The time of the given local date and time; false (and `out` unchanged)
    // for a date that does not exist (2023-02-29), a year outside 1 to 9999,
    // or an hour, minute or second out of range.
    static bool FromLocal(int32 year, int32 month, int32 day, int32 hour, int32 minute, int32 second, IDTime& out);

    friend bool operator==(const IDTime&, const IDTime&) = default;
    // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 misreads the defaulted <=>
    friend auto operator<=>(const IDTime&, const IDTime&) = default;

private:
    int64 ms_ = 0;
};
