#pragma once
// The host's idle-task manager, on the session boss (kSessionBoss). CIdleTask
// installs and uninstalls through it; plug-ins rarely call it directly.
// Implemented by the host. Main thread only.
#include "host/sdk/IIdleTask.h"
#include "host/sdk/IPMUnknown.h"

class IIdleTaskMgr : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(101);

    // Installs `task` to run first after `delayMs` (holding a reference to its
    // boss until it is uninstalled); an installed task is scheduled anew.
    virtual void AddTask(IIdleTask* task, uint32 delayMs) = 0;
    // Uninstalls the task and drops the reference; nothing for a task that is
    // not installed.
    virtual void RemoveTask(IIdleTask* task) = 0;
    virtual bool16 IsInstalled(const IIdleTask* task) const = 0;
};
