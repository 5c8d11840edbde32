#pragma once
// A task the host runs on its main thread while it is idle, again and again
// at intervals the task chooses. A plug-in puts its implementation (usually
// on CIdleTask) on a boss of its own and installs it, typically from its
// start-up service; it uninstalls it at shut-down.
//
// While installed, the host's idle-task manager (IIdleTaskMgr) holds a
// reference to the task's boss. Each run answers the delay until the next
// one; tasks due at the same time run in the order they became due and then
// of installation. The times are those of the host clock, which may be
// virtual (IClockSource). Main thread only: InstallTask and UninstallTask
// may be called from any task's RunTask, also for the running task itself.
#include "host/sdk/IPMUnknown.h"
#include "host/sdk/IdleTimer.h"
#include "host/sdk/PMString.h"

class IIdleTask : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(100);

    // RunTask's `appFlags`: bit 0 is set while the application is in the
    // background (not the user's active application).
    static constexpr uint32 kAppInBackground = 1u << 0;
    // Answered by RunTask: do not run the task again (it is uninstalled).
    static constexpr uint32 kEndOfTime = 0xFFFFFFFFu;

    // Does one step of the task's work and answers the delay in milliseconds
    // until the host runs it again (0: at the next idle pass), or kEndOfTime.
    virtual uint32 RunTask(uint32 appFlags, IdleTimer* timeCheck) = 0;
    // Installs the task to run first after `delayMs` milliseconds; installing
    // an installed task schedules it anew.
    virtual void InstallTask(uint32 delayMs) = 0;
    // Uninstalls the task; nothing happens when it is not installed.
    virtual void UninstallTask() = 0;
    // The task's name (a text or a string-table key), for lists and logs.
    virtual PMString TaskName() = 0;
};
