/*
 * Keeps a deque of timed byte counts trimmed to the last five seconds, takes the rate from its
 * oldest and newest samples, and formats counts, rates and durations for the progress line.
 */
#include "qlhost/console/UploadRate.h"

#include <cmath>
#include <cstdio>

void UploadRate::Add(Clock::time_point now, int64_t bytesDone) {
    // A count below the last one means the upload started again, and the older samples would give
    // a negative rate.
    if (!samples_.empty() && bytesDone < samples_.back().bytes) samples_.clear();
    // After this push, with samples at 0, 2, 4, 6 and 8 s and now at 8 s, the window starts at 3
    // s: the sample at 0 is dropped because the one at 2 is not after the start, and the one at 2
    // stays first because the one at 4 is after it, so the span is 6 s.
    samples_.push_back({now, bytesDone});
    // Keep one sample at or before the window's start, so that the span
    // measured is the whole window.
    while (samples_.size() > 2 && samples_[1].time <= now - kWindow) samples_.pop_front();
}

std::optional<double> UploadRate::BytesPerSecond() const {
    if (samples_.size() < 2) return std::nullopt;
    const Sample& first = samples_.front();
    const Sample& last = samples_.back();
    const auto span = std::chrono::duration<double>(last.time - first.time);
    if (span < kMinSpan) return std::nullopt;
    // For example, 1,000,000 more bytes over 2 s gives 500,000 bytes a second.
    return static_cast<double>(last.bytes - first.bytes) / span.count();
}

std::optional<std::chrono::seconds> UploadRate::TimeLeft(int64_t total) const {
    const std::optional<double> rate = BytesPerSecond();
    if (!rate || *rate <= 0 || samples_.empty()) return std::nullopt;
    const double rest = static_cast<double>(total - samples_.back().bytes);
    if (rest <= 0) return std::chrono::seconds(0);
    // Rounds up: 1,250,000 bytes left at 500,000 a second is 2.5 s, shown as 3 s.
    return std::chrono::seconds(static_cast<int64_t>(std::ceil(rest / *rate)));
}

std::string UploadRate::Bytes(double bytes) {
    static const char* const kUnits[] = {"B", "KB", "MB", "GB", "TB"};
    size_t unit = 0;
    // Divides by 1000 until the value is below 1000 or the unit is TB, so 12,400,000 becomes 12.4
    // MB; plain bytes print whole, larger units with one decimal.
    while (bytes >= 1000.0 && unit + 1 < std::size(kUnits)) {
        bytes /= 1000.0;
        ++unit;
    }
    char text[32];
    if (unit == 0)
        std::snprintf(text, sizeof text, "%.0f %s", bytes, kUnits[unit]);
    else
        std::snprintf(text, sizeof text, "%.1f %s", bytes, kUnits[unit]);
    return text;
}

std::string UploadRate::Duration(std::chrono::seconds time) {
    // A negative time prints as 0:00; 3723 s gives 1:02:03.
    const int64_t total = time.count() < 0 ? 0 : time.count();
    const int64_t hours = total / 3600;
    const int64_t minutes = total / 60 % 60;
    const int64_t seconds = total % 60;
    char text[48];
    if (hours > 0)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(hours),
                      static_cast<long long>(minutes), static_cast<long long>(seconds));
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(minutes),
                      static_cast<long long>(seconds));
    return text;
}

std::string UploadRate::Describe(int64_t done, int64_t total) const {
    if (total <= 0) return {};
    std::string text = "  " + Bytes(static_cast<double>(done)) + " of " + Bytes(static_cast<double>(total));
    // Once every byte is out the count stands still while the server reads
    // and answers: a rate measured then would only fall.
    if (done >= total) return text + "  waiting for the server's answer";
    if (const std::optional<double> rate = BytesPerSecond()) {
        text += "  " + Bytes(*rate) + "/s";
        if (const std::optional<std::chrono::seconds> left = TimeLeft(total)) text += "  " + Duration(*left) + " left";
    }
    return text;
}
