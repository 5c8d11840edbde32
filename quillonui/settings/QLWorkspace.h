#pragma once
// The session workspace, where the plug-in's settings and lists live, and
// its settings; each null when there is no session (or no settings).
#include "host/sdk/ISession.h"
#include "host/sdk/InterfacePtr.h"
#include "store/api/IQLSettings.h"

class QLWorkspace {
public:
    QLWorkspace() = delete;

    static InterfacePtr<IWorkspace> Query();
    static InterfacePtr<IQLSettings> QuerySettings();
};
