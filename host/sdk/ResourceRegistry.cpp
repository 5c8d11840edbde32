/*
 * Keeps the process-wide tables of resources that plug-ins register, each entry tagged with its
 * plug-in so UnregisterPlugIn can drop all of a plug-in's entries at once. One mutex guards every
 * table; each call takes it, and lookups answer copies, so callers hold nothing a later change
 * could alter. Register and unregister calls raise the generation, so a caller that saved
 * GetGeneration can tell whether anything may have changed.
 */
#include "host/sdk/ResourceRegistry.h"

#include <algorithm>
#include <mutex>

namespace {

template <class T>
struct Entry {
    PluginID plugin;
    T value;
};

struct Registry {
    std::mutex lock;
    // Raised by each register and unregister call, even one that changes nothing, such as a
    // repeated preferences panel or a plug-in with no entries, so an unchanged number means no
    // such call ran in between.
    uint64 generation = 0;
    std::vector<Entry<ViewResource>> views;
    // Index i here is the key of views[i]; every insert and erase touches both vectors at the same
    // index.
    std::vector<RsrcSpec> viewKeys;  // parallel to views
    std::vector<Entry<PanelResource>> panels;
    std::vector<Entry<ActionResource>> actions;
    std::vector<Entry<MenuItemResource>> menuItems;
    std::vector<Entry<DynamicMenuResource>> dynamicMenus;
    std::vector<std::pair<PluginID, ClassID>> prefsPanels;
};

Registry& R() {
    static Registry registry;
    return registry;
}

template <class T, class Same>
void Put(std::vector<Entry<T>>& list, PluginID plugin, const T& value, Same same) {
    // Entries match by the caller's key, not by plug-in: a second registration with the same key
    // replaces the first in place, taking the new plug-in, and keeps its position.
    auto it = std::find_if(list.begin(), list.end(), [&](const Entry<T>& e) { return same(e.value); });
    if (it != list.end()) *it = Entry<T>{plugin, value};
    else list.push_back(Entry<T>{plugin, value});
}

template <class T>
std::vector<T> Values(const std::vector<Entry<T>>& list) {
    std::vector<T> out;
    out.reserve(list.size());
    for (const auto& e : list) out.push_back(e.value);
    return out;
}

}  // namespace

void ResourceRegistry::RegisterView(const RsrcSpec& rsrc, const ViewResource& view) {
    auto& r = R();
    std::lock_guard g(r.lock);
    ++r.generation;
    for (size_t i = 0; i < r.viewKeys.size(); ++i) {
        if (r.viewKeys[i] == rsrc) {
            // Only the value is replaced; the entry keeps the plug-in it was first stored under.
            r.views[i].value = view;
            return;
        }
    }
    r.viewKeys.push_back(rsrc);
    r.views.push_back(Entry<ViewResource>{rsrc.plugin, view});
}

std::optional<ViewResource> ResourceRegistry::FindView(const RsrcSpec& rsrc) {
    auto& r = R();
    std::lock_guard g(r.lock);
    for (size_t i = 0; i < r.viewKeys.size(); ++i)
        if (r.viewKeys[i] == rsrc) return r.views[i].value;
    return std::nullopt;
}

void ResourceRegistry::RegisterPanel(PluginID plugin, const PanelResource& panel) {
    auto& r = R();
    std::lock_guard g(r.lock);
    ++r.generation;
    Put(r.panels, plugin, panel, [&](const PanelResource& p) { return p.panelID == panel.panelID; });
}

std::optional<PanelResource> ResourceRegistry::FindPanel(const WidgetID& panelID) {
    auto& r = R();
    std::lock_guard g(r.lock);
    for (const auto& e : r.panels)
        if (e.value.panelID == panelID) return e.value;
    return std::nullopt;
}

std::vector<PanelResource> ResourceRegistry::GetPanels() {
    auto& r = R();
    std::lock_guard g(r.lock);
    return Values(r.panels);
}

void ResourceRegistry::RegisterAction(PluginID plugin, const ActionResource& action) {
    auto& r = R();
    std::lock_guard g(r.lock);
    ++r.generation;
    Put(r.actions, plugin, action, [&](const ActionResource& a) { return a.action == action.action; });
}

std::vector<ActionResource> ResourceRegistry::GetActions() {
    auto& r = R();
    std::lock_guard g(r.lock);
    return Values(r.actions);
}

void ResourceRegistry::RegisterMenuItem(PluginID plugin, const MenuItemResource& item) {
    auto& r = R();
    std::lock_guard g(r.lock);
    ++r.generation;
    Put(r.menuItems, plugin, item, [&](const MenuItemResource& m) {
        // Items match by action and menu path text, so one action can sit under several menu
        // paths.
        return m.action == item.action && m.menuPath.GetUTF8String() == item.menuPath.GetUTF8String();
    });
}

std::vector<MenuItemResource> ResourceRegistry::GetMenuItems() {
    auto& r = R();
    std::lock_guard g(r.lock);
    return Values(r.menuItems);
}

void ResourceRegistry::RegisterDynamicMenu(PluginID plugin, const DynamicMenuResource& menu) {
    auto& r = R();
    std::lock_guard g(r.lock);
    ++r.generation;
    Put(r.dynamicMenus, plugin, menu, [&](const DynamicMenuResource& m) {
        return m.menuPath.GetUTF8String() == menu.menuPath.GetUTF8String() && m.componentBoss == menu.componentBoss;
    });
}

std::vector<DynamicMenuResource> ResourceRegistry::GetDynamicMenus(const PMString& menuPath) {
    auto& r = R();
    std::lock_guard g(r.lock);
    std::vector<DynamicMenuResource> out;
    for (const auto& e : r.dynamicMenus)
        if (e.value.menuPath.GetUTF8String() == menuPath.GetUTF8String()) out.push_back(e.value);
    return out;
}

void ResourceRegistry::RegisterPreferencesPanel(PluginID plugin, const ClassID& creatorBoss) {
    auto& r = R();
    std::lock_guard g(r.lock);
    ++r.generation;
    const auto entry = std::make_pair(plugin, creatorBoss);
    // Only an identical plug-in and class pair is skipped; the same class from two plug-ins is
    // kept twice.
    if (std::find(r.prefsPanels.begin(), r.prefsPanels.end(), entry) == r.prefsPanels.end())
        r.prefsPanels.push_back(entry);
}

std::vector<std::pair<PluginID, ClassID>> ResourceRegistry::GetPreferencesPanels() {
    auto& r = R();
    std::lock_guard g(r.lock);
    return r.prefsPanels;
}

void ResourceRegistry::UnregisterPlugIn(PluginID plugin) {
    auto& r = R();
    std::lock_guard g(r.lock);
    ++r.generation;
    // Walks backward so erasing index i does not shift the entries still to visit.
    for (size_t i = r.viewKeys.size(); i-- > 0;) {
        if (r.viewKeys[i].plugin == plugin) {
            r.viewKeys.erase(r.viewKeys.begin() + static_cast<std::ptrdiff_t>(i));
            r.views.erase(r.views.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // Generic lambda, since each list holds a different Entry type with the same plugin field.
    auto ofPlugin = [&](const auto& e) { return e.plugin == plugin; };
    std::erase_if(r.panels, ofPlugin);
    std::erase_if(r.actions, ofPlugin);
    std::erase_if(r.menuItems, ofPlugin);
    std::erase_if(r.dynamicMenus, ofPlugin);
    std::erase_if(r.prefsPanels, [&](const auto& e) { return e.first == plugin; });
}

uint64 ResourceRegistry::GetGeneration() {
    auto& r = R();
    std::lock_guard g(r.lock);
    return r.generation;
}
