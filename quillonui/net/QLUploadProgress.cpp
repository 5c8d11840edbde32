/*
 * Turns byte counts into a clamped percentage for the progress values and adds byte counts without
 * signed overflow.
 */
#include "quillonui/net/QLUploadProgress.h"

#include <limits>

std::optional<int32> QLUploadProgress::Percent(int64 done, int64 total) {
    if (total <= 0) return std::nullopt;
    if (done <= 0) return 0;
    if (done >= total) return 100;
    constexpr int64 kMax = std::numeric_limits<int64>::max();
    // Up to this bound done * 100 cannot overflow; e.g. 50 of 200 gives 5000 / 200 = 25.
    if (done <= kMax / 100) return static_cast<int32>(done * 100 / total);
    return static_cast<int32>(done / (total / 100));  // only for totals beyond any real file
}

int64 QLUploadProgress::AddSaturated(int64 a, int64 b) {
    constexpr int64 kMax = std::numeric_limits<int64>::max();
    return a > kMax - b ? kMax : a + b;
}
