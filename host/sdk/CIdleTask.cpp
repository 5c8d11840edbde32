/*
 * Registers and unregisters this task with the idle-task manager found on the execution context's
 * session, passing the delay in milliseconds through unchanged.
 */
#include "host/sdk/CIdleTask.h"

#include "host/sdk/IIdleTaskMgr.h"
#include "host/sdk/ISession.h"
#include "host/sdk/InterfacePtr.h"

void CIdleTask::InstallTask(uint32 delayMs) {
    InterfacePtr<IIdleTaskMgr> manager(GetExecutionContextSession(), UseDefaultIID());
    if (manager) manager->AddTask(this, delayMs);
}

void CIdleTask::UninstallTask() {
    InterfacePtr<IIdleTaskMgr> manager(GetExecutionContextSession(), UseDefaultIID());
    if (manager) manager->RemoveTask(this);
}
