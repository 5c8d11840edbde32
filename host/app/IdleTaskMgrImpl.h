#pragma once
// IIdleTaskMgr on the session boss: the host services' idle scheduler.
#include "host/sdk/IIdleTaskMgr.h"
#include "host/sdk/ObjectModel.h"

class IdleTaskMgrImpl : public CPMUnknown<IIdleTaskMgr> {
public:
    explicit IdleTaskMgrImpl(Boss* boss) : CPMUnknown<IIdleTaskMgr>(boss) {}

    // IIdleTaskMgr
    void AddTask(IIdleTask* task, uint32 delayMs) override;
    void RemoveTask(IIdleTask* task) override;
    bool16 IsInstalled(const IIdleTask* task) const override;
};
