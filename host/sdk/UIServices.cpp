/*
 * Keeps the installed user-interface boss behind a mutex and answers each service by querying that
 * boss for the interface's default IID. The mouse position is kept in two atomics that the host
 * writes after each event and any thread may read.
 */
#include "host/sdk/UIServices.h"

#include <atomic>
#include <mutex>

#include "host/sdk/IActionManager.h"
#include "host/sdk/IActiveContext.h"
#include "host/sdk/IDialogMgr.h"
#include "host/sdk/IMenuManager.h"
#include "host/sdk/IPanelMgr.h"
#include "host/sdk/ISubject.h"

namespace {

std::mutex gLock;
IPMUnknown* gUIBoss = nullptr;
std::atomic<double> gMouseX{0};
std::atomic<double> gMouseY{0};

}  // namespace

IPMUnknown* UIServices::QueryService(PMIID iid) {
    std::lock_guard g(gLock);
    // The query runs under the lock so Install cannot swap the boss while it is being asked.
    return gUIBoss ? gUIBoss->QueryInterface(iid) : nullptr;
}

// Each cast relies on QueryInterface answering the interface named by its kDefaultIID.
IPanelMgr* UIServices::QueryPanelMgr() { return static_cast<IPanelMgr*>(QueryService(IPanelMgr::kDefaultIID)); }
IDialogMgr* UIServices::QueryDialogMgr() { return static_cast<IDialogMgr*>(QueryService(IDialogMgr::kDefaultIID)); }
IMenuManager* UIServices::QueryMenuManager() {
    return static_cast<IMenuManager*>(QueryService(IMenuManager::kDefaultIID));
}
IActionManager* UIServices::QueryActionManager() {
    return static_cast<IActionManager*>(QueryService(IActionManager::kDefaultIID));
}
IActiveContext* UIServices::QueryActiveContext() {
    return static_cast<IActiveContext*>(QueryService(IActiveContext::kDefaultIID));
}
ISubject* UIServices::QuerySelectionSubject() { return static_cast<ISubject*>(QueryService(ISubject::kDefaultIID)); }

PMPoint UIServices::GetCurrentMousePosition() { return PMPoint(gMouseX.load(), gMouseY.load()); }

void UIServices::Install(IPMUnknown* uiBoss) {
    std::lock_guard g(gLock);
    gUIBoss = uiBoss;
}

void UIServices::SetCurrentMousePosition(const PMPoint& where) {
    gMouseX.store(where.X());
    gMouseY.store(where.Y());
}
