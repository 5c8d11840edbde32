#pragma once
// The host's actions: each has a name, an area and the class of the action
// component that handles it. Actions come from the plug-ins' resources
// (ActionResource) and from AddAction. Implemented by the host
// (UIServices::QueryActionManager). Main thread only.
#include "host/sdk/IPMUnknown.h"
#include "host/sdk/PMPoint.h"
#include "host/sdk/PMString.h"

class IActiveContext;
class IActionComponent;

class IActionManager : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(316);

    virtual bool16 IsValidAction(ActionID action) const = 0;
    // Adds the action, or replaces the one with the same ID. `componentBoss`
    // is the class whose IActionComponent handles it.
    virtual void AddAction(const ClassID& componentBoss, ActionID action, const PMString& name,
                           const PMString& area) = 0;
    // Nothing for an unknown action.
    virtual void RemoveAction(ActionID action) = 0;
    // "" for an unknown action.
    virtual PMString GetActionName(ActionID action) const = 0;
    virtual PMString GetActionArea(ActionID action) const = 0;
    // The action's component, owned by the caller; null for an unknown action.
    virtual IActionComponent* QueryActionComponent(ActionID action) = 0;
    // The action's state as its component sets it (IActionStateList states);
    // kDisabled_Unselected for an unknown action.
    virtual int16 GetActionState(IActiveContext* context, ActionID action, const PMPoint& mousePoint = PMPoint(),
                                 IPMUnknown* widget = nullptr) = 0;
    // Runs the action through its component when it is known and enabled;
    // kFalse otherwise.
    virtual bool16 PerformAction(IActiveContext* context, ActionID action, const PMPoint& mousePoint = PMPoint(),
                                 IPMUnknown* widget = nullptr) = 0;
};
