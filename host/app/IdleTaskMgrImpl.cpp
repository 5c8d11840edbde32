#include "host/app/IdleTaskMgrImpl.h"

#include "host/app/HostServices.h"

void IdleTaskMgrImpl::AddTask(IIdleTask* task, uint32 delayMs) {
    if (HostServices* services = HostServices::Instance()) services->GetIdleScheduler().Install(task, delayMs);
}

void IdleTaskMgrImpl::RemoveTask(IIdleTask* task) {
    if (HostServices* services = HostServices::Instance()) services->GetIdleScheduler().Uninstall(task);
}

bool16 IdleTaskMgrImpl::IsInstalled(const IIdleTask* task) const {
    HostServices* services = HostServices::Instance();
    return services && services->GetIdleScheduler().IsInstalled(task) ? kTrue : kFalse;
}
