#pragma once
// The root of every host interface. An object is a boss: a set of
// implementations, one per interface, that share one reference count. Any
// interface of a boss reaches every other interface of it by QueryInterface.
#include "host/sdk/HostTypes.h"

class IPMUnknown {
public:
    // Answers the boss's implementation of `iid` with one reference added for
    // the caller, or null when the boss has no such interface.
    virtual IPMUnknown* QueryInterface(PMIID iid) const = 0;
    virtual void AddRef() const = 0;
    virtual void Release() const = 0;

protected:
    virtual ~IPMUnknown() = default;
    friend class Boss;
};

// Interface IDs of the host's own interfaces: kHostPrefix + offset.
inline constexpr PMIID kHostIID(uint32 offset) { return PMIID(kHostPrefix + offset); }
