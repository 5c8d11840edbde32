#include "host/sdk/IControlView.h"
#include "host/sdk/IEvent.h"
#include "host/sdk/IMenuManager.h"
#include "host/sdk/ITreeNodeIDData.h"
#include "host/sdk/ITreeViewController.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/UIServices.h"
#include "quillonui/panel/IQLPanelDataModel.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "quillonui/common/QLForwardingEventHandler.h"
#include "quillonui/common/QLUIFactoryList.h"
#include "quillonui/common/QLUIID.h"

// The event handler of a Projects tree row, in front of the host's row
// handler (kept on the row's boss under IID_IQLUIPANELTVNODEDEFAULTEH). A
// right button down selects the row alone and opens the document popup
// menu; every other event goes to the host's handler.
class QLUIPanelTVNodeEH : public QLForwardingEventHandler {
public:
    explicit QLUIPanelTVNodeEH(Boss* boss) : QLForwardingEventHandler(boss, IID_IQLUIPANELTVNODEDEFAULTEH) {}

    bool16 RButtonDn(IEvent* e) override;
};

QLUI_DEFINE_FACTORY(QLUIPanelTVNodeEH, kQLUIPanelTVNodeEHImpl);

bool16 QLUIPanelTVNodeEH::RButtonDn(IEvent* e) {
    InterfacePtr<IControlView> tree(QLPanelUtils::GetWidgetOnPanel(kQLUIPanelWidgetID, kQLUIPanelTreeViewWidgetID));
    InterfacePtr<ITreeViewController> controller(tree, UseDefaultIID());
    InterfacePtr<IQLPanelDataModel> model(tree, UseDefaultIID());
    InterfacePtr<ITreeNodeIDData> nodeData(This(), UseDefaultIID());
    const NodeID node = nodeData ? nodeData->Get() : NodeID();
    if (!controller || !model || !node) return Forward(&IEventHandler::RButtonDn, e);

    controller->DeselectAll(kTrue);
    const PMPoint where = e ? e->GlobalWhere() : PMPoint();

    InterfacePtr<IMenuManager> menus(UIServices::QueryMenuManager());
    if (!menus) return Forward(&IEventHandler::RButtonDn, e);
    controller->Select(node, kTrue);
    PMString menuPath(kQLUIDynMnuTargetMenuPath);
    menuPath.SetTranslatable(false);
    InterfacePtr<IControlView> row(This(), UseDefaultIID());
    menus->ShowContextMenu(menuPath, where, row);
    return kTrue;
}
