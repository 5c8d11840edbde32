#pragma once
// The share of an upload done, as the progress values show it.
#include <optional>

#include "host/sdk/HostTypes.h"

class QLUploadProgress {
public:
    QLUploadProgress() = delete;

    // The share of `done` in `total` in whole percent, truncated toward zero
    // and kept within 0 to 100; nothing when the total is not known.
    static std::optional<int32> Percent(int64 done, int64 total);
    // a + b for counts of bytes, the largest count instead of an overflow.
    static int64 AddSaturated(int64 a, int64 b);
};
