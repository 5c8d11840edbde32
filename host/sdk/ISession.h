#pragma once
// The running host session and its workspace (application-wide data that is
// kept between runs).
#include "host/sdk/IPMUnknown.h"

class IWorkspace : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(4);
};

class ISession : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(3);
    // The session workspace, owned by the caller.
    virtual IWorkspace* QueryWorkspace() const = 0;
};

// The session of the running host; null before the host has made one.
ISession* GetExecutionContextSession();
// Called by the host when it makes or drops its session.
void SetExecutionContextSession(ISession* session);

// Boss classes of the host's own objects.
inline constexpr ClassID kSessionBoss{kHostPrefix + 1};
inline constexpr ClassID kWorkspaceBoss{kHostPrefix + 2};
inline constexpr ClassID kDocBoss{kHostPrefix + 3};
