#pragma once
// A service a plug-in offers to run when the host starts and when it quits.
//
// A plug-in registers the boss class that carries its implementation with
// StartupShutdownServices::Register while its factories load. The host makes
// one boss of each registered class after every plug-in has loaded, calls
// Startup on it, keeps it for the whole run and calls Shutdown on it, in the
// reverse order of registration, when it quits. Main thread only.
#include <vector>

#include "host/sdk/IPMUnknown.h"

class IStartupShutdownService : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(6);
    virtual void Startup() = 0;
    virtual void Shutdown() = 0;
};

namespace StartupShutdownServices {
void Register(ClassID serviceBoss);
void Unregister(ClassID serviceBoss);
std::vector<ClassID> Registered();
}  // namespace StartupShutdownServices
