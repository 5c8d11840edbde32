#pragma once
// A service a plug-in offers the host, described by its service provider: the
// service IDs it serves. A plug-in registers the boss class that carries the
// provider (and the service's own interface, e.g. IResponder) with
// ServiceRegistry while its factories load, and unregisters it before it is
// unloaded. Main thread only.
#include <vector>

#include "host/sdk/IPMUnknown.h"
#include "host/sdk/PMString.h"

using ServiceID = int32;

class IK2ServiceProvider : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(140);

    // The service's name (a string key).
    virtual void GetName(PMString* name) = 0;
    // The first of the served IDs.
    virtual ServiceID GetServiceID() = 0;
    virtual bool16 HasMultipleIDs() const = 0;
    // Every served ID, in the provider's order.
    virtual void GetServiceIDs(std::vector<ServiceID>& serviceIDs) = 0;
    virtual bool16 IsDefaultServiceProvider() = 0;
    // The host's numbering: instantiation 0 = a new boss for every use;
    // threading 1 = main thread only.
    virtual int32 GetInstantiationPolicy() = 0;
    virtual int32 GetThreadingPolicy() = 0;
};
