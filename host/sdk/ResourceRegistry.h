#pragma once
// The resources the plug-ins declare to the host, each kept under the
// plug-in ID that declared it: view resources, palette panels, actions,
// menu items, dynamic menus and preferences panels. A plug-in registers its
// resources while it loads (IPlugIn::LoadFactories, after the host gave it
// its ID) and removes them when it unloads (UnregisterPlugIn). The host
// reads them when it makes widgets, shows panels and menus. Thread-safe.
//
// A later registration of the same view resource, panel, action or dynamic
// menu replaces the earlier one; a menu item is one per (action, path).
#include <optional>
#include <vector>

#include "host/sdk/ActionResource.h"
#include "host/sdk/DynamicMenuResource.h"
#include "host/sdk/MenuItemResource.h"
#include "host/sdk/PanelResource.h"
#include "host/sdk/ViewResource.h"

class ResourceRegistry {
public:
    ResourceRegistry() = delete;

    static void RegisterView(const RsrcSpec& rsrc, const ViewResource& view);
    static std::optional<ViewResource> FindView(const RsrcSpec& rsrc);

    static void RegisterPanel(PluginID plugin, const PanelResource& panel);
    static std::optional<PanelResource> FindPanel(const WidgetID& panelID);
    static std::vector<PanelResource> GetPanels();

    static void RegisterAction(PluginID plugin, const ActionResource& action);
    static std::vector<ActionResource> GetActions();

    static void RegisterMenuItem(PluginID plugin, const MenuItemResource& item);
    static std::vector<MenuItemResource> GetMenuItems();

    static void RegisterDynamicMenu(PluginID plugin, const DynamicMenuResource& menu);
    static std::vector<DynamicMenuResource> GetDynamicMenus(const PMString& menuPath);

    // A boss class carrying IPanelCreator; its panel resource is the plug-in's.
    static void RegisterPreferencesPanel(PluginID plugin, const ClassID& creatorBoss);
    static std::vector<std::pair<PluginID, ClassID>> GetPreferencesPanels();

    // Removes everything the plug-in registered.
    static void UnregisterPlugIn(PluginID plugin);
    // Grows with every registration and removal (so readers can tell whether
    // to read the declarations again).
    static uint64 GetGeneration();
};
