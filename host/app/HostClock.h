#pragma once
// The host's clock: the system's local time (real, the default) or a virtual
// clock that shows a date and time the host program sets and that moves only
// when the host program (or the idle scheduler's RunIdle) advances it.
// IDTime::CurrentTime reads it once the host application has installed it
// (IClockSource).
//
// Besides the local time the clock keeps a monotonic scheduler time in
// milliseconds (TickMilliseconds) for the idle scheduler: on the real clock it
// follows the system's steady clock, on the virtual clock it moves with
// Advance only. Setting a virtual date or time, or switching between real and
// virtual, never moves it back or forth.
//
// Reads are safe from any thread; Set, Advance and UseReal belong to the main
// thread.
#include <atomic>

#include "host/sdk/IClockSource.h"
#include "host/sdk/IDTime.h"

class HostClock final : public IClockSource {
public:
    HostClock();

    // IClockSource
    int64 LocalMilliseconds() const override;

    IDTime Now() const { return IDTime(LocalMilliseconds()); }
    bool IsVirtual() const { return virtual_.load(std::memory_order_acquire); }
    int64 TickMilliseconds() const;

    // Switches to the virtual clock showing `time`.
    void SetVirtual(const IDTime& time);
    // The virtual clock at the given local date and time; false, nothing
    // changed, for an invalid date or time (IDTime::FromLocal).
    bool SetVirtual(int32 year, int32 month, int32 day, int32 hour, int32 minute, int32 second);
    // The virtual clock at the given time of day, on the date the clock shows
    // now (today's date when it is real); false, nothing changed, for an hour,
    // minute or second out of range.
    bool SetVirtualTimeOfDay(int32 hour, int32 minute, int32 second);
    // Moves the virtual clock (local time and scheduler time) on; false,
    // nothing changed, on the real clock or for a negative amount.
    bool AdvanceMilliseconds(int64 ms);
    bool AdvanceSeconds(int64 seconds) { return AdvanceMilliseconds(seconds * 1000); }
    // Back to the system's local time.
    void UseReal();

private:
    static int64 SteadyMilliseconds();

    std::atomic<bool> virtual_{false};
    std::atomic<int64> virtualLocalMs_{0};
    std::atomic<int64> virtualTickMs_{0};
    // Real scheduler time = steady clock + offset (keeps it continuous across
    // a virtual period).
    std::atomic<int64> realTickOffsetMs_{0};
};
