/*
 * Keeps the installed clock source in an atomic pointer, so any thread can swap or read it.
 * HostLocalMilliseconds asks that source and otherwise falls back to the system clock, which adds
 * the local zone offset to UTC.
 */
#include "host/sdk/IClockSource.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace {
std::atomic<IClockSource*> gClockSource{nullptr};
}

IClockSource* SetClockSource(IClockSource* source) { return gClockSource.exchange(source); }

int64 HostLocalMilliseconds() {
    if (const IClockSource* source = gClockSource.load()) return source->LocalMilliseconds();
    return SystemLocalMilliseconds();
}

int64 SystemLocalMilliseconds() {
    using namespace std::chrono;
    const int64 utcMs = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(utcMs / 1000);
    std::tm local{};
    // When localtime_r fails, plain UTC milliseconds are answered instead of local time.
    if (!localtime_r(&seconds, &local)) return utcMs;
    return utcMs + static_cast<int64>(local.tm_gmtoff) * 1000;
}
