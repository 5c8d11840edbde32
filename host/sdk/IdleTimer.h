#pragma once
// Handed to IIdleTask::RunTask: how much of the host's current idle period
// is left. A task with optional work can do less when little is left.
#include "host/sdk/HostTypes.h"

class IdleTimer {
public:
    virtual ~IdleTimer() = default;
    // Milliseconds left in the current idle period (0 when none is left).
    virtual uint32 operator()() const = 0;
};
