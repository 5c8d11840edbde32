#pragma once
// The host's menus. A menu is named by its path; an item binds an action to
// a path at a position, items showing in position order. An item added at
// the path followed by ":-" is a separator of the menu at the path. Items
// come from the plug-ins' resources (MenuItemResource) and from
// AddMenuItem. Implemented by the host (UIServices::QueryMenuManager). Main
// thread only.
#include "host/sdk/IPMUnknown.h"
#include "host/sdk/PMPoint.h"
#include "host/sdk/PMString.h"

class IMenuManager : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(317);

    // Adds the item, or moves the item with the same action and path to
    // `position`. Paths are compared as written (never translated).
    virtual void AddMenuItem(ActionID action, const PMString& menuPath, PMReal position) = 0;
    // Nothing when there is no such item.
    virtual void RemoveMenuItem(const PMString& menuPath, ActionID action) = 0;
    virtual bool16 HasMenuItem(const PMString& menuPath, ActionID action) const = 0;
    // Shows the menu at `menuPath` as a context menu at `globalWhere` for
    // `widget` (may be null): first calls RebuildMenu of every dynamic menu
    // registered for the path (DynamicMenuResource), then asks the action
    // components for their states (UpdateActionStates with the point and the
    // widget) and shows the items. An item the user chooses runs through its
    // component's DoAction with the same point and widget. Answers the action
    // run, or the invalid action ID.
    virtual ActionID ShowContextMenu(const PMString& menuPath, const PMPoint& globalWhere, IPMUnknown* widget) = 0;
};
