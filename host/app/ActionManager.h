#pragma once
// The host's IActionManager (kActionManagerImpl), on the user interface
// boss. It takes in the actions the plug-ins declared (ResourceRegistry)
// whenever the declarations changed; an action removed here stays removed.
// It keeps one boss per action component class for the host's life.
#include <map>
#include <set>
#include <vector>

#include "host/sdk/IActionComponent.h"
#include "host/sdk/IActionManager.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/ObjectModel.h"

class ActionManager : public CPMUnknown<IActionManager> {
public:
    explicit ActionManager(Boss* boss) : CPMUnknown<IActionManager>(boss) {}

    bool16 IsValidAction(ActionID action) const override;
    void AddAction(const ClassID& componentBoss, ActionID action, const PMString& name, const PMString& area) override;
    void RemoveAction(ActionID action) override;
    PMString GetActionName(ActionID action) const override;
    PMString GetActionArea(ActionID action) const override;
    IActionComponent* QueryActionComponent(ActionID action) override;
    int16 GetActionState(IActiveContext* context, ActionID action, const PMPoint& mousePoint = PMPoint(),
                         IPMUnknown* widget = nullptr) override;
    bool16 PerformAction(IActiveContext* context, ActionID action, const PMPoint& mousePoint = PMPoint(),
                         IPMUnknown* widget = nullptr) override;

    // An action as the host lists it, with the state its component gave it.
    struct ActionDescription {
        ActionID action;
        PMString name;
        PMString area;
        int16 state = 0;  // IActionStateList states
    };
    // Every known action in ID order, each component asked once
    // (UpdateActionStates) for the states of all its actions, with the point
    // and widget given.
    std::vector<ActionDescription> DescribeActions(IActiveContext* context, const PMPoint& mousePoint = PMPoint(),
                                                   IPMUnknown* widget = nullptr);

    // The class of the action's component (invalid for an unknown action).
    ClassID GetComponentClass(ActionID action) const;
    // An interface of the kept boss of a component class, owned by the
    // caller; the boss is made on first use.
    IPMUnknown* QueryComponentInterface(const ClassID& componentBoss, const PMIID& iid);
    // Drops the kept component bosses (the host quits).
    void ReleaseComponents();

private:
    struct Action {
        ClassID component;
        PMString name;
        PMString area;
    };
    void Import() const;

    mutable std::map<ActionID, Action> actions_;
    mutable std::set<ActionID> imported_;
    mutable uint64 generation_ = 0;
    std::map<ClassID, InterfacePtr<IActionComponent>> components_;
};
