/*
 * Forwards each IIdleTaskMgr call to the one scheduler stored in a process-wide atomic pointer.
 * While no scheduler is served, adding and removing do nothing and IsInstalled answers kFalse.
 */
#include "host/app/IdleTaskMgrImpl.h"

#include <atomic>

namespace {
// This pointer is shared by every session's IIdleTaskMgr.
std::atomic<IdleScheduler*> gScheduler{nullptr};
}  // namespace

void IdleTaskMgrImpl::Serve(IdleScheduler* scheduler) { gScheduler.store(scheduler); }

void IdleTaskMgrImpl::AddTask(IIdleTask* task, uint32 delayMs) {
    if (IdleScheduler* scheduler = gScheduler.load()) scheduler->Install(task, delayMs);
}

void IdleTaskMgrImpl::RemoveTask(IIdleTask* task) {
    if (IdleScheduler* scheduler = gScheduler.load()) scheduler->Uninstall(task);
}

bool16 IdleTaskMgrImpl::IsInstalled(const IIdleTask* task) const {
    IdleScheduler* scheduler = gScheduler.load();
    return scheduler && scheduler->IsInstalled(task) ? kTrue : kFalse;
}
