#pragma once
// The running host's user-interface services. The host installs its user
// interface boss (kAppUIBoss) when it makes its user interface and removes
// it when it drops it. Each query answers an interface owned by the caller,
// or null while no user interface is installed: then panels, dialogs and
// menus are found nowhere and callers do nothing. Main thread only, except
// that the queries themselves may be made from any thread.
#include "host/sdk/PMPoint.h"

class IPMUnknown;
class IPanelMgr;
class IDialogMgr;
class IMenuManager;
class IActionManager;
class IActiveContext;
class ISubject;

class UIServices {
public:
    UIServices() = delete;

    static IPanelMgr* QueryPanelMgr();
    static IDialogMgr* QueryDialogMgr();
    static IMenuManager* QueryMenuManager();
    static IActionManager* QueryActionManager();
    static IActiveContext* QueryActiveContext();
    // The subject on which the host broadcasts changes of the active
    // selection (see ActiveSelectionObserver).
    static ISubject* QuerySelectionSubject();
    // Any interface of the user interface boss.
    static IPMUnknown* QueryService(PMIID iid);

    // The mouse position of the last event the host dispatched (screen
    // coordinates); the zero point before any.
    static PMPoint GetCurrentMousePosition();

    // Host use. `uiBoss` is not owned; null removes it.
    static void Install(IPMUnknown* uiBoss);
    static void SetCurrentMousePosition(const PMPoint& where);
};
