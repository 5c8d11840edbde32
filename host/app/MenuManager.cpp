/*
 * Keeps the host's menu items per menu path, merging in the items plug-ins declared in
 * ResourceRegistry each time its generation changes, and builds the menu a context-menu request
 * shows. DescribeMenu sorts a path's items and separators by position, asks each action component
 * once for the states of its actions, and returns a MenuRequest. ShowContextMenu first rebuilds
 * the path's dynamic menus, then stores the described menu with its widget as the last menu and
 * hands it to the sink. ChooseFromLastMenu runs an enabled item of that stored menu and forgets
 * it; ForgetLastMenu drops it without running anything.
 */
#include "host/app/MenuManager.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

#include "host/app/ActionManager.h"
#include "host/app/ActionStateList.h"
#include "host/app/IMenuSink.h"
#include "host/sdk/IActionComponent.h"
#include "host/sdk/IActiveContext.h"
#include "host/sdk/IControlView.h"
#include "host/sdk/IDynamicMenu.h"
#include "host/sdk/ResourceRegistry.h"
#include "host/sdk/UIServices.h"

namespace {

// Separators of a menu are kept as items of a second path, the menu path followed by this suffix,
// so MenuPaths lists those paths too.
constexpr const char* kSeparatorSuffix = ":-";

}  // namespace

// Only a change of the registry's generation triggers a pass; each path and action pair is taken
// at most once, so an item the host already added, moved or removed is never overwritten or
// brought back.
void MenuManager::Import() const {
    const uint64 now = ResourceRegistry::GetGeneration();
    if (now == generation_) return;
    generation_ = now;
    for (const auto& m : ResourceRegistry::GetMenuItems()) {
        auto key = std::make_pair(m.menuPath.GetUTF8String(), m.action);
        if (!imported_.insert(key).second) continue;
        // try_emplace leaves an item already present at this path and action as it is.
        items_[key.first].try_emplace(m.action, Item{m.action, m.position, nextOrder_++});
    }
}

void MenuManager::Put(const std::string& path, ActionID action, PMReal position) const {
    // A new item takes the next order number; an existing one only gets the new position and keeps
    // its order, so it stays in its place among items of equal position.
    auto [at, added] = items_[path].try_emplace(action, Item{action, position, nextOrder_});
    if (added) ++nextOrder_;
    else at->second.position = position;
}

void MenuManager::AddMenuItem(ActionID action, const PMString& menuPath, PMReal position) {
    Import();
    const std::string& path = menuPath.GetUTF8String();
    // Marking the pair as imported keeps a later registry pass from resetting the item's position
    // to the declared one.
    imported_.insert(std::make_pair(path, action));
    Put(path, action, position);
}

void MenuManager::RemoveMenuItem(const PMString& menuPath, ActionID action) {
    Import();
    const std::string& path = menuPath.GetUTF8String();
    // Marking the pair even when no such item exists keeps a later registry pass from adding it
    // back.
    imported_.insert(std::make_pair(path, action));
    if (const auto menu = items_.find(path); menu != items_.end()) menu->second.erase(action);
}

bool16 MenuManager::HasMenuItem(const PMString& menuPath, ActionID action) const {
    Import();
    const auto menu = items_.find(menuPath.GetUTF8String());
    return menu != items_.end() && menu->second.contains(action) ? kTrue : kFalse;
}

MenuRequest MenuManager::DescribeMenu(const PMString& menuPath, const PMPoint& where, IPMUnknown* widget) {
    Import();
    MenuRequest menu;
    menu.menuPath = menuPath;
    menu.where = where;
    InterfacePtr<IControlView> view(widget, UseDefaultIID());
    if (view) menu.widgetID = view->GetWidgetID();

    const std::string& path = menuPath.GetUTF8String();
    // For the path "Main" the separators are looked up under "Main:-".
    const std::string separators = path + kSeparatorSuffix;
    // The items and separators by position, those at one position in the order added.
    std::vector<std::pair<Item, bool>> shown;  // an item, and whether it is a separator
    for (const auto& [name, separator] : {std::pair{path, false}, std::pair{separators, true}})
        if (const auto menu = items_.find(name); menu != items_.end())
            for (const auto& [action, item] : menu->second) shown.emplace_back(item, separator);
    // Orders by position, then by order of adding; e.g. items at 2.0 (order 7), 1.0 (order 9) and
    // 2.0 (order 3) come out as order 9, order 3, order 7.
    std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
        return a.first.position < b.first.position ||
               (!(b.first.position < a.first.position) && a.first.order < b.first.order);
    });

    // Without an ActionManager no item shows, only separators; lists then stays empty, so the
    // state loop below never calls through the null pointer.
    auto* actions = dynamic_cast<ActionManager*>(Sibling<IActionManager>());
    InterfacePtr<IActiveContext> context(UIServices::QueryActiveContext());
    // One state list per component, so each is asked once.
    std::map<ClassID, ActionStateList> lists;
    std::unordered_map<ActionID, size_t> entryOf;  // the position of each action's entry
    for (const auto& [item, separator] : shown) {
        MenuRequest::Item entry;
        entry.action = item.action;
        entry.position = item.position;
        // Separators skip the action check and keep enabled and checked false.
        if (separator) {
            entry.separator = true;
        } else {
            if (!actions || !actions->IsValidAction(item.action)) continue;  // an item without an action does not show
            entry.name = actions->GetActionName(item.action);
            lists[actions->GetComponentClass(item.action)].AddAction(item.action, IActionStateList::kEnabledAction);
            // The index into menu.items, taken before the push, lets the state loop find this
            // entry again.
            entryOf[item.action] = menu.items.size();
        }
        menu.items.push_back(entry);
    }
    // std::map gives one UpdateActionStates call per component class, in class order.
    for (auto& [cls, list] : lists) {
        InterfacePtr<IActionComponent> component(
            static_cast<IActionComponent*>(actions->QueryComponentInterface(cls, IActionComponent::kDefaultIID)));
        if (component) component->UpdateActionStates(context, &list, where, widget);
        for (int32 n = 0; n < list.Length(); ++n) {
            const auto at = entryOf.find(list.GetNthAction(n));
            if (at == entryOf.end()) continue;
            MenuRequest::Item& entry = menu.items[at->second];
            // When the component cannot be queried its actions are shown disabled and unchecked;
            // entries not returned by the list keep enabled false.
            const int16 state = component ? list.GetNthActionState(n) : IActionStateList::kDisabled_Unselected;
            entry.enabled = (state & IActionStateList::kEnabledAction) != 0;
            entry.checked = (state & IActionStateList::kSelectedAction) != 0;
        }
    }
    return menu;
}

ActionID MenuManager::ShowContextMenu(const PMString& menuPath, const PMPoint& globalWhere, IPMUnknown* widget) {
    if (auto* actions = dynamic_cast<ActionManager*>(Sibling<IActionManager>())) {
        // Rebuilding the dynamic menus first lets their current items reach DescribeMenu.
        for (const auto& dynamic : ResourceRegistry::GetDynamicMenus(menuPath)) {
            InterfacePtr<IDynamicMenu> builder(
                static_cast<IDynamicMenu*>(actions->QueryComponentInterface(dynamic.componentBoss, IDynamicMenu::kDefaultIID)));
            if (builder) builder->RebuildMenu(dynamic.action, widget);
        }
    }
    last_ = DescribeMenu(menuPath, globalWhere, widget);
    lastWidget_.reset();
    // The widget gets an added reference before lastWidget_ takes it, since the caller's pointer
    // is only borrowed.
    if (widget) {
        widget->AddRef();
        lastWidget_.reset(widget);
    }
    hasLast_ = true;
    // With no sink the menu is still stored, so the host can choose from it later with
    // ChooseFromLastMenu.
    if (!sink_) return ActionID();
    const ActionID chosen = sink_->ShowMenu(last_);
    // The sink's choice goes through ChooseFromLastMenu, so a disabled or unknown action runs
    // nothing and the result is the invalid ID.
    return chosen.IsValid() ? ChooseFromLastMenu(chosen) : ActionID();
}

IMenuSink* MenuManager::SetSink(IMenuSink* sink) {
    IMenuSink* previous = sink_;
    sink_ = sink;
    return previous;
}

std::vector<std::string> MenuManager::MenuPaths() const {
    Import();
    std::vector<std::string> paths;
    for (const auto& [path, items] : items_)
        if (!items.empty()) paths.push_back(path);
    std::sort(paths.begin(), paths.end());
    return paths;
}

bool16 MenuManager::GetLastMenu(MenuRequest& menu) const {
    if (!hasLast_) return kFalse;
    menu = last_;
    return kTrue;
}

ActionID MenuManager::ChooseFromLastMenu(ActionID action) {
    if (!hasLast_) return ActionID();
    const auto it = std::find_if(last_.items.begin(), last_.items.end(), [&](const MenuRequest::Item& item) {
        // Only a non-separator entry with this action counts, and it must have been enabled when
        // the menu was described.
        return !item.separator && item.action == action;
    });
    if (it == last_.items.end() || !it->enabled) return ActionID();
    auto* actions = dynamic_cast<ActionManager*>(Sibling<IActionManager>());
    InterfacePtr<IActionComponent> component(actions ? actions->QueryActionComponent(action) : nullptr);
    if (!component) return ActionID();
    // The menu is gone once an item is chosen.
    const PMPoint where = last_.where;
    InterfacePtr<IPMUnknown> widget = lastWidget_;
    // The last menu is cleared before DoAction, so a menu the action itself shows stays as the new
    // last menu.
    hasLast_ = false;
    lastWidget_.reset();
    InterfacePtr<IActiveContext> context(UIServices::QueryActiveContext());
    component->DoAction(context, action, where, widget.get());
    return action;
}

void MenuManager::ForgetLastMenu() {
    hasLast_ = false;
    lastWidget_.reset();
}
