/*
 * Keeps the table of actions behind IActionManager. Each query first takes in any declarations
 * ResourceRegistry gained since the last generation seen, then reads the map. AddAction and
 * RemoveAction mark the ID as imported, so a later import neither restores a removed action nor
 * overwrites a changed one. States come from each action's component boss, which is made once per
 * class through ObjectModel and kept in components_ until ReleaseComponents. PerformAction asks
 * for the state before it runs DoAction.
 */
#include "host/app/ActionManager.h"

#include "host/app/ActionStateList.h"
#include "host/sdk/IActionComponent.h"
#include "host/sdk/ResourceRegistry.h"

// The registry walk is skipped while the generation is unchanged; the mutable fields let the const
// queries import.
void ActionManager::Import() const {
    const uint64 now = ResourceRegistry::GetGeneration();
    if (now == generation_) return;
    generation_ = now;
    for (const auto& a : ResourceRegistry::GetActions()) {
        // The insert fails for an ID already seen here, whether it was imported, added or removed,
        // so only the first declaration of each ID is taken.
        if (!imported_.insert(a.action).second) continue;
        actions_[a.action] = Action{a.componentBoss, a.name, a.area};
    }
}

bool16 ActionManager::IsValidAction(ActionID action) const {
    Import();
    return actions_.count(action) ? kTrue : kFalse;
}

void ActionManager::AddAction(const ClassID& componentBoss, ActionID action, const PMString& name, const PMString& area) {
    Import();
    // Marking the ID as imported keeps a later Import from replacing this entry with the
    // registry's.
    imported_.insert(action);
    actions_[action] = Action{componentBoss, name, area};
}

void ActionManager::RemoveAction(ActionID action) {
    Import();
    // The ID stays in imported_ after the erase, so the registry cannot bring the action back.
    imported_.insert(action);
    actions_.erase(action);
}

PMString ActionManager::GetActionName(ActionID action) const {
    Import();
    auto it = actions_.find(action);
    return it == actions_.end() ? PMString() : it->second.name;
}

PMString ActionManager::GetActionArea(ActionID action) const {
    Import();
    auto it = actions_.find(action);
    return it == actions_.end() ? PMString() : it->second.area;
}

ClassID ActionManager::GetComponentClass(ActionID action) const {
    Import();
    auto it = actions_.find(action);
    return it == actions_.end() ? ClassID() : it->second.component;
}

// The boss is made only on a miss and then kept; a failed creation is not stored, so the next call
// tries again.
IPMUnknown* ActionManager::QueryComponentInterface(const ClassID& componentBoss, const PMIID& iid) {
    auto it = components_.find(componentBoss);
    if (it == components_.end()) {
        InterfacePtr<IActionComponent> component(
            ObjectModel::Instance().CreateObject<IActionComponent>(componentBoss));
        if (!component) return nullptr;
        it = components_.emplace(componentBoss, std::move(component)).first;
    }
    return it->second->QueryInterface(iid);
}

IActionComponent* ActionManager::QueryActionComponent(ActionID action) {
    const ClassID cls = GetComponentClass(action);
    if (!cls.IsValid()) return nullptr;
    return static_cast<IActionComponent*>(QueryComponentInterface(cls, IActionComponent::kDefaultIID));
}

int16 ActionManager::GetActionState(IActiveContext* context, ActionID action, const PMPoint& mousePoint,
                                    IPMUnknown* widget) {
    // The InterfacePtr takes over the reference that QueryActionComponent handed out.
    InterfacePtr<IActionComponent> component(QueryActionComponent(action));
    if (!component) return IActionStateList::kDisabled_Unselected;
    // A one-entry list starts enabled, the component may change it, and entry 0 is read back.
    ActionStateList list;
    list.AddAction(action, IActionStateList::kEnabledAction);
    component->UpdateActionStates(context, &list, mousePoint, widget);
    return list.GetNthActionState(0);
}

bool16 ActionManager::PerformAction(IActiveContext* context, ActionID action, const PMPoint& mousePoint,
                                    IPMUnknown* widget) {
    InterfacePtr<IActionComponent> component(QueryActionComponent(action));
    if (!component) return kFalse;
    // Only the kEnabledAction bit is tested, so DoAction never runs for an action its component
    // left disabled.
    if (!(GetActionState(context, action, mousePoint, widget) & IActionStateList::kEnabledAction)) return kFalse;
    component->DoAction(context, action, mousePoint, widget);
    return kTrue;
}

std::vector<ActionManager::ActionDescription> ActionManager::DescribeActions(IActiveContext* context,
                                                                              const PMPoint& mousePoint,
                                                                              IPMUnknown* widget) {
    Import();
    std::vector<ActionDescription> described;
    // Actions are grouped by component class so that each component gets a single
    // UpdateActionStates call. For example, actions 5 and 9 of class C share one list.
    std::map<ClassID, ActionStateList> lists;
    for (const auto& [id, action] : actions_) {
        described.push_back(ActionDescription{id, action.name, action.area, IActionStateList::kDisabled_Unselected});
        lists[action.component].AddAction(id, IActionStateList::kEnabledAction);
    }
    for (auto& [cls, list] : lists) {
        InterfacePtr<IActionComponent> component(
            static_cast<IActionComponent*>(QueryComponentInterface(cls, IActionComponent::kDefaultIID)));
        // Every description starts disabled and stays disabled when its component cannot be made.
        if (!component) continue;
        component->UpdateActionStates(context, &list, mousePoint, widget);
        // Each state is copied back by matching the ID across all descriptions.
        for (int32 n = 0; n < list.Length(); ++n)
            for (auto& d : described)
                if (d.action == list.GetNthAction(n)) d.state = list.GetNthActionState(n);
    }
    return described;
}

// Clearing the map drops the InterfacePtr reference to each kept boss; a later query makes the
// boss again.
void ActionManager::ReleaseComponents() { components_.clear(); }
