#pragma once
// Base of idle-task implementations: InstallTask and UninstallTask go to the
// session's idle-task manager (IIdleTaskMgr); subclasses give RunTask and
// TaskName. Without a session (or a manager on it) installing does nothing.
#include "host/sdk/IIdleTask.h"
#include "host/sdk/ObjectModel.h"

class CIdleTask : public CPMUnknown<IIdleTask> {
public:
    explicit CIdleTask(Boss* boss) : CPMUnknown<IIdleTask>(boss) {}

    // IIdleTask
    void InstallTask(uint32 delayMs) override;
    void UninstallTask() override;
    PMString TaskName() override { return PMString(); }
};
