#pragma once
// The handler of a plug-in's actions (menu items). The host keeps one boss
// of each component class named when actions are added
// (IActionManager::AddAction, ActionResource) and calls it on the main
// thread. Base class: CActionComponent.
#include "host/sdk/IPMUnknown.h"
#include "host/sdk/PMPoint.h"

class IActiveContext;
class IActionStateList;

class IActionComponent : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(315);

    // Runs the action. `mousePoint` is where a context menu was opened (the
    // zero point for menus and actions not opened at the mouse); `widget` is
    // the widget a context menu was opened for, or null.
    virtual void DoAction(IActiveContext* context, ActionID actionID, const PMPoint& mousePoint = PMPoint(),
                          IPMUnknown* widget = nullptr) = 0;
    // Sets the state of each action of `list` (all start enabled) before the
    // host shows them; arguments as for DoAction.
    virtual void UpdateActionStates(IActiveContext* context, IActionStateList* list,
                                    const PMPoint& mousePoint = PMPoint(), IPMUnknown* widget = nullptr) = 0;
};
