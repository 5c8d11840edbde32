#pragma once
// Whether the application is the user's active application (in the
// foreground) or in the background, on the session boss (kSessionBoss). The
// host sets it; plug-ins read it (idle tasks also see it in RunTask's
// IIdleTask::kAppInBackground flag). Implemented by the host. Readable from
// any thread.
#include "host/sdk/IPMUnknown.h"

class IApplicationState : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(102);

    // kTrue while the application is in the foreground; kFalse in the background.
    virtual bool16 IsActive() const = 0;
};
