#pragma once
// IIdleTaskMgr on the session boss: the idle scheduler the host services hand
// in (Serve); without one, tasks are not installed. Main thread only.
#include "host/app/IdleScheduler.h"
#include "host/sdk/IIdleTaskMgr.h"
#include "host/sdk/ObjectModel.h"

class IdleTaskMgrImpl : public CPMUnknown<IIdleTaskMgr> {
public:
    explicit IdleTaskMgrImpl(Boss* boss) : CPMUnknown<IIdleTaskMgr>(boss) {}

    // The scheduler every session's IIdleTaskMgr answers for; null for none.
    // The host services hand theirs in as they start and take it back as
    // they go.
    static void Serve(IdleScheduler* scheduler);

    // IIdleTaskMgr
    void AddTask(IIdleTask* task, uint32 delayMs) override;
    void RemoveTask(IIdleTask* task) override;
    bool16 IsInstalled(const IIdleTask* task) const override;
};
