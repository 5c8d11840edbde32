#include "quillonui/panel/QLUIMenuResources.h"

#include <string>

#include "host/sdk/ActionResource.h"
#include "host/sdk/DynamicMenuResource.h"
#include "host/sdk/IActionComponent.h"
#include "host/sdk/IDynamicMenu.h"
#include "host/sdk/MenuItemResource.h"
#include "host/sdk/ObjectModel.h"
#include "host/sdk/ResourceRegistry.h"
#include "quillonui/common/QLTextUtils.h"
#include "quillonui/common/QLUIID.h"

namespace {

struct Action {
    ActionID id;
    const char* name;
};

const Action kActions[] = {
    {kQLUIAboutActionID, "About Quillon UI..."},
    {kQLUIPanelAboutActionID, "About Quillon UI..."},
    {kQLUIUploadActionID, "Upload to Quillon..."},
    {kQLUICancelUploadActionID, "Cancel Upload"},
    {kQLUIPrefsActionID, "Quillon Preferences..."},
    {kQLUIGroupOverviewActionID, "Group Overview"},
    {kQLUIRetryFailedSendsActionID, "Retry Failed Sends"},
};

struct MenuItem {
    ActionID action;
    const char* path;
    double position;
};

// The Help menu holds About, the File menu Upload, Cancel Upload and Retry Failed Sends, the Preferences submenu of
// the Edit menu the plug-in's preferences; the panel's own menu holds them all
// but Preferences, with the group overview of the selected group.
const MenuItem kMenuItems[] = {
    {kQLUIAboutActionID, "Main:&Help", 900.0},
    {kQLUIUploadActionID, "Main:&File", 900.0},
    {kQLUICancelUploadActionID, "Main:&File", 900.1},
    {kQLUIPrefsActionID, "Main:&Edit:Preferences", 900.0},
    {kQLUIUploadActionID, kQLUIPanelMenuPath, 1.0},
    {kQLUICancelUploadActionID, kQLUIPanelMenuPath, 1.1},
    // Cancel Upload and Retry Failed Sends follow Upload in both of their menus.
    {kQLUIRetryFailedSendsActionID, "Main:&File", 900.2},
    {kQLUIRetryFailedSendsActionID, kQLUIPanelMenuPath, 1.2},
    {kQLUIGroupOverviewActionID, kQLUIPanelMenuPath, 2.0},
    {kQLUIPanelAboutActionID, kQLUIPanelMenuPath, 100.0},
};

}  // namespace

namespace QLUIMenuResources {

void InstallClasses() {
    auto& om = ObjectModel::Instance();
    om.DefineClass(kQLUIActionComponentBoss, ClassID());
    om.AddInterface(kQLUIActionComponentBoss, IActionComponent::kDefaultIID, kQLUIActionComponentImpl);
    om.AddInterface(kQLUIActionComponentBoss, IDynamicMenu::kDefaultIID, kQLUIDocPathsDynamicMenuImpl);
}

void RemoveClasses() {
    auto& om = ObjectModel::Instance();
    om.RemoveInterface(kQLUIActionComponentBoss, IDynamicMenu::kDefaultIID);
    om.RemoveInterface(kQLUIActionComponentBoss, IActionComponent::kDefaultIID);
}

void RegisterResources(PluginID plugin) {
    const PMString area = QLTextUtils::Literal("Quillon");
    for (const Action& a : kActions)
        ResourceRegistry::RegisterAction(
            plugin, ActionResource{kQLUIActionComponentBoss, a.id, QLTextUtils::Literal(a.name), area});
    for (const MenuItem& m : kMenuItems)
        ResourceRegistry::RegisterMenuItem(plugin,
                                           MenuItemResource{m.action, QLTextUtils::Literal(m.path), m.position});
    ResourceRegistry::RegisterDynamicMenu(
        plugin, DynamicMenuResource{QLTextUtils::Literal(kQLUIDynMnuTargetMenuPath), kQLUIActionComponentBoss,
                                    kQLUIDocMenuSeparatorActionID});
}

}  // namespace QLUIMenuResources
