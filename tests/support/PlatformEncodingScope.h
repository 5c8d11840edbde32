#pragma once
// Sets the process's platform encoding for one scope and puts the earlier
// mode back when it ends, so that a test can run the Mac host's behaviour.
#include "host/sdk/PlatformEncoding.h"

class PlatformEncodingScope {
public:
    explicit PlatformEncodingScope(PlatformEncoding::Mode mode) : saved_(PlatformEncoding::GetMode()) {
        PlatformEncoding::SetMode(mode);
    }
    ~PlatformEncodingScope() { PlatformEncoding::SetMode(saved_); }
    PlatformEncodingScope(const PlatformEncodingScope&) = delete;
    PlatformEncodingScope& operator=(const PlatformEncodingScope&) = delete;

private:
    PlatformEncoding::Mode saved_;
};
