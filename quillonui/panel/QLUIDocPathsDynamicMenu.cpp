#include "host/sdk/CmdUtils.h"
#include "host/sdk/FileUtils.h"
#include "host/sdk/IActionComponent.h"
#include "host/sdk/IActionManager.h"
#include "host/sdk/ICommand.h"
#include "host/sdk/IDynamicMenu.h"
#include "host/sdk/IMenuManager.h"
#include "host/sdk/ISession.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/K2Vector.h"
#include "host/sdk/ObjectModel.h"
#include "host/sdk/UIServices.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"
#include "quillonui/common/QLTextUtils.h"
#include "quillonui/common/QLUIFactoryList.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "quillonui/settings/QLWorkspace.h"
#include "store/api/IQLDocumentMenuMap.h"
#include "store/api/IQLDocumentPathList.h"

// The document popup menu: before it shows, one entry per document sent to
// the project it was opened for (the selected project of the tree, or the
// project the group overview asked about), after a separator. Each entry is
// a dynamic action of the plug-in's action component, bound to its document
// in the session's menu map.
class QLUIDocPathsDynamicMenu : public CPMUnknown<IDynamicMenu> {
public:
    explicit QLUIDocPathsDynamicMenu(Boss* boss) : CPMUnknown<IDynamicMenu>(boss) {}

    void RebuildMenu(ActionID dynamicActionID, IPMUnknown* widget) override;
    // The paths of the sent documents of the project that still exist, in
    // the order of the sent-document list.
    void GetDocumentList(int32 projectServerID, K2Vector<PMString>& paths) const;
};

QLUI_DEFINE_FACTORY(QLUIDocPathsDynamicMenu, kQLUIDocPathsDynamicMenuImpl);

void QLUIDocPathsDynamicMenu::RebuildMenu(ActionID, IPMUnknown* widget) {
    InterfacePtr<IActionManager> actions(UIServices::QueryActionManager());
    InterfacePtr<IMenuManager> menus(UIServices::QueryMenuManager());
    InterfacePtr<IActionComponent> component(this, UseDefaultIID());
    if (!actions || !menus || !component) return;

    const PMString menuPath = QLTextUtils::Literal(kQLUIDynMnuTargetMenuPath);
    const PMString separatorPath = QLTextUtils::Literal((std::string(kQLUIDynMnuTargetMenuPath) + ":-").c_str());

    // The entries of the previous rebuild go.
    for (uint32 id = kQLUIFirstDocumentActionID.Get(); actions->IsValidAction(ActionID{id}); ++id) {
        actions->RemoveAction(ActionID{id});
        menus->RemoveMenuItem(menuPath, ActionID{id});
    }
    menus->RemoveMenuItem(separatorPath, kQLUIDocMenuSeparatorActionID);

    InterfacePtr<ICommand> setMap(CmdUtils::CreateCommand(kQLSetDocumentMenuMapCmdBoss));
    InterfacePtr<IQLDocumentMenuMap> map(setMap, UseDefaultIID());
    if (!setMap || !map) return;
    map->Clear();

    bool haveProject = true;
    int32 project = -1;
    if (widget) {
        QLPanelNodeData node;
        if (QLPanelUtils::GetNodeData(node) && node.IsProject())
            project = node.GetProjectXMLID();
        else
            haveProject = false;
    } else {
        project = QLPanelUtils::groupOverviewMenuXMLID;
    }

    if (haveProject) {
        K2Vector<PMString> paths;
        GetDocumentList(project, paths);
        if (!paths.empty()) {
            menus->AddMenuItem(kQLUIDocMenuSeparatorActionID, separatorPath, 10.0);
            const ClassID componentBoss = kQLUIActionComponentBoss;
            const PMString area = QLTextUtils::Literal("RIVEV Other");
            for (int32 i = 0; i < static_cast<int32>(paths.size()); ++i) {
                const ActionID action{kQLUIFirstDocumentActionID.Get() + static_cast<uint32>(i)};
                PMString name = FileUtils::PMStringToIDFile(paths[i]).GetFileName();
                name.SetTranslatable(false);
                actions->AddAction(componentBoss, action, name, area);
                menus->AddMenuItem(action, menuPath, 11.0 + i);
                map->AddEntry(action, paths[i]);
            }
        }
    }
    CmdUtils::ProcessCommand(setMap);
}

void QLUIDocPathsDynamicMenu::GetDocumentList(int32 projectServerID, K2Vector<PMString>& paths) const {
    paths.clear();
    InterfacePtr<IQLDocumentPathList> sent(QLWorkspace::Query(), UseDefaultIID());
    if (!sent) return;
    for (const QLDocumentPathEntry& entry : sent->GetPaths())
        if (entry.projectID == projectServerID && FileUtils::DoesFileExist(FileUtils::PMStringToIDFile(entry.path)))
            paths.push_back(entry.path);
}
