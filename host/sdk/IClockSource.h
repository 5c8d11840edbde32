#pragma once
// Where the host's clock comes from. IDTime::CurrentTime reads the source the
// host installs; without one it reads the system's local time. The host
// application installs its HostClock, which is either the real clock or a
// virtual one set to a chosen date and time and moved on by hand.
//
// Times are local civil times in milliseconds since 1970-01-01 00:00:00 of
// the local calendar (no time zone: midnight of a day is a whole multiple of
// 86,400,000).
#include "host/sdk/HostTypes.h"

class IClockSource {
public:
    virtual ~IClockSource() = default;
    // The local civil time now. Called from any thread.
    virtual int64 LocalMilliseconds() const = 0;
};

// Installs the source (not owned; it must outlive its installation); null
// goes back to the system's local time. Answers the previous source.
IClockSource* SetClockSource(IClockSource* source);

// The local civil time now, from the installed source or the system.
int64 HostLocalMilliseconds();

// The system's local civil time now (the real clock), whatever is installed.
int64 SystemLocalMilliseconds();
