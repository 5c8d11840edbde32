#pragma once
// The running host application, on the session boss.
#include "host/sdk/IPMUnknown.h"
#include "host/sdk/PMString.h"

class IApplication : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(5);
    // The host's version text, e.g. "1.0.0".
    virtual PMString GetApplicationVersion() const = 0;
};
