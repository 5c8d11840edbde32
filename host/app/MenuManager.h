#pragma once
// The host's IMenuManager (kMenuManagerImpl), on the user interface boss.
// It takes in the menu items the plug-ins declared (ResourceRegistry)
// whenever the declarations changed; an item removed here stays removed.
// Menus go to the host program's menu sink; the last menu shown stays
// available for a later choice (ChooseFromLastMenu).
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/app/MenuRequest.h"
#include "host/sdk/IMenuManager.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/ObjectModel.h"

class IMenuSink;

class MenuManager : public CPMUnknown<IMenuManager> {
public:
    explicit MenuManager(Boss* boss) : CPMUnknown<IMenuManager>(boss) {}

    void AddMenuItem(ActionID action, const PMString& menuPath, PMReal position) override;
    void RemoveMenuItem(const PMString& menuPath, ActionID action) override;
    bool16 HasMenuItem(const PMString& menuPath, ActionID action) const override;
    ActionID ShowContextMenu(const PMString& menuPath, const PMPoint& globalWhere, IPMUnknown* widget) override;

    // The menu at the path as it would show now (no dynamic menu is rebuilt).
    MenuRequest DescribeMenu(const PMString& menuPath, const PMPoint& where, IPMUnknown* widget);
    IMenuSink* SetSink(IMenuSink* sink);
    // The paths of the menus that hold items, in name order.
    std::vector<std::string> MenuPaths() const;
    // The last menu shown; kFalse when none was.
    bool16 GetLastMenu(MenuRequest& menu) const;
    // Runs the item of the last menu shown with the point and widget it was
    // shown with; the invalid action ID when the action is not an enabled
    // item of that menu.
    ActionID ChooseFromLastMenu(ActionID action);
    // Forgets the last menu (the host quits).
    void ForgetLastMenu();

private:
    struct Item {
        ActionID action;
        PMReal position;
        uint64 order;  // when the item was added: the order of items at one position
    };
    void Import() const;
    // Adds the item, or moves the one there is to the position.
    void Put(const std::string& path, ActionID action, PMReal position) const;

    // The items of each menu path by action.
    mutable std::unordered_map<std::string, std::unordered_map<ActionID, Item>> items_;
    mutable uint64 nextOrder_ = 0;
    mutable std::set<std::pair<std::string, ActionID>> imported_;
    mutable uint64 generation_ = 0;
    IMenuSink* sink_ = nullptr;
    bool hasLast_ = false;
    MenuRequest last_;
    InterfacePtr<IPMUnknown> lastWidget_;
};
