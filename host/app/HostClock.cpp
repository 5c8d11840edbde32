/*
 * Keeps virtual local time and virtual tick as stored counters, and the real tick as the steady
 * clock plus an offset. Switching to virtual freezes the tick where it stands, and switching back
 * recomputes the offset, so scheduler time runs on without a jump.
 */
#include "host/app/HostClock.h"

#include <chrono>

// An offset of minus the steady time makes the real tick start at 0.
HostClock::HostClock() { realTickOffsetMs_.store(-SteadyMilliseconds()); }

int64 HostClock::SteadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int64 HostClock::LocalMilliseconds() const {
    if (IsVirtual()) return virtualLocalMs_.load(std::memory_order_relaxed);
    return SystemLocalMilliseconds();
}

int64 HostClock::TickMilliseconds() const {
    if (IsVirtual()) return virtualTickMs_.load(std::memory_order_relaxed);
    return SteadyMilliseconds() + realTickOffsetMs_.load(std::memory_order_relaxed);
}

void HostClock::SetVirtual(const IDTime& time) {
    // Only on entering virtual mode; setting another virtual date keeps the tick.
    if (!IsVirtual()) virtualTickMs_.store(TickMilliseconds(), std::memory_order_relaxed);
    virtualLocalMs_.store(time.GetLocalMilliseconds(), std::memory_order_relaxed);
    virtual_.store(true, std::memory_order_release);
}

bool HostClock::SetVirtual(int32 year, int32 month, int32 day, int32 hour, int32 minute, int32 second) {
    IDTime time;
    if (!IDTime::FromLocal(year, month, day, hour, minute, second, time)) return false;
    SetVirtual(time);
    return true;
}

bool HostClock::SetVirtualTimeOfDay(int32 hour, int32 minute, int32 second) {
    int32 year = 0, month = 0, day = 0;
    Now().GetDate(year, month, day);
    return SetVirtual(year, month, day, hour, minute, second);
}

bool HostClock::AdvanceMilliseconds(int64 ms) {
    if (!IsVirtual() || ms < 0) return false;
    virtualTickMs_.fetch_add(ms, std::memory_order_relaxed);
    virtualLocalMs_.fetch_add(ms, std::memory_order_relaxed);
    return true;
}

void HostClock::UseReal() {
    if (!IsVirtual()) return;
    // Example: a frozen tick of 5000 at steady 120000 gives an offset of -115000, so the next real
    // read is 5000.
    realTickOffsetMs_.store(virtualTickMs_.load(std::memory_order_relaxed) - SteadyMilliseconds(),
                            std::memory_order_relaxed);
    virtual_.store(false, std::memory_order_release);
}
