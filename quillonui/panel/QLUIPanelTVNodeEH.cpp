#include "host/sdk/CEventHandler.h"
#include "host/sdk/IControlView.h"
#include "host/sdk/IEvent.h"
#include "host/sdk/IMenuManager.h"
#include "host/sdk/ITreeNodeIDData.h"
#include "host/sdk/ITreeViewController.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/UIServices.h"
#include "quillonui/panel/IQLPanelDataModel.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "quillonui/common/QLUIFactoryList.h"
#include "quillonui/common/QLUIID.h"

// The event handler of a Projects tree row, in front of the host's row
// handler (kept on the row's boss under IID_IQLUIPANELTVNODEDEFAULTEH). A
// right button down selects the row alone and opens the document popup
// menu; every other event goes to the host's handler.
class QLUIPanelTVNodeEH : public CEventHandler {
public:
    explicit QLUIPanelTVNodeEH(Boss* boss) : CEventHandler(boss) {}

    bool16 Activate(IEvent* e) override { return Pass(&IEventHandler::Activate, e); }
    bool16 Deactivate(IEvent* e) override { return Pass(&IEventHandler::Deactivate, e); }
    bool16 Suspend(IEvent* e) override { return Pass(&IEventHandler::Suspend, e); }
    bool16 Resume(IEvent* e) override { return Pass(&IEventHandler::Resume, e); }
    bool16 MouseMove(IEvent* e) override { return Pass(&IEventHandler::MouseMove, e); }
    bool16 MouseDrag(IEvent* e) override { return Pass(&IEventHandler::MouseDrag, e); }
    bool16 LButtonDn(IEvent* e) override { return Pass(&IEventHandler::LButtonDn, e); }
    bool16 RButtonDn(IEvent* e) override;
    bool16 MButtonDn(IEvent* e) override { return Pass(&IEventHandler::MButtonDn, e); }
    bool16 LButtonUp(IEvent* e) override { return Pass(&IEventHandler::LButtonUp, e); }
    bool16 RButtonUp(IEvent* e) override { return Pass(&IEventHandler::RButtonUp, e); }
    bool16 MButtonUp(IEvent* e) override { return Pass(&IEventHandler::MButtonUp, e); }
    bool16 ButtonDblClk(IEvent* e) override { return Pass(&IEventHandler::ButtonDblClk, e); }
    bool16 ButtonTrplClk(IEvent* e) override { return Pass(&IEventHandler::ButtonTrplClk, e); }
    bool16 ButtonQuadClk(IEvent* e) override { return Pass(&IEventHandler::ButtonQuadClk, e); }
    bool16 ButtonQuintClk(IEvent* e) override { return Pass(&IEventHandler::ButtonQuintClk, e); }
    bool16 MouseWheel(IEvent* e) override { return Pass(&IEventHandler::MouseWheel, e); }
    bool16 ControlCmd(IEvent* e) override { return Pass(&IEventHandler::ControlCmd, e); }
    bool16 KeyDown(IEvent* e) override { return Pass(&IEventHandler::KeyDown, e); }
    bool16 KeyCmd(IEvent* e) override { return Pass(&IEventHandler::KeyCmd, e); }
    bool16 KeyUp(IEvent* e) override { return Pass(&IEventHandler::KeyUp, e); }

    bool16 PreGetKeyFocus(IEvent* e) override { return Pass(&IEventHandler::PreGetKeyFocus, e); }
    bool16 PostGetKeyFocus(IEvent* e) override { return Pass(&IEventHandler::PostGetKeyFocus, e); }
    bool16 PreGiveUpKeyFocus(IEvent* e) override { return Pass(&IEventHandler::PreGiveUpKeyFocus, e); }
    bool16 PostGiveUpKeyFocus(IEvent* e) override { return Pass(&IEventHandler::PostGiveUpKeyFocus, e); }
    bool16 WillingToGiveUpKeyFocus(IEvent* e) override { return Pass(&IEventHandler::WillingToGiveUpKeyFocus, e); }
    bool16 SuspendKeyFocus(IEvent* e) override { return Pass(&IEventHandler::SuspendKeyFocus, e); }
    bool16 ResumeKeyFocus(IEvent* e) override { return Pass(&IEventHandler::ResumeKeyFocus, e); }
    bool16 CanHaveKeyFocus() const override;
    bool16 WantsTabKeyFocus() const override;
    void SetView(IControlView* view) override;

private:
    // The host's row handler on this boss; null when the class lacks it.
    InterfacePtr<IEventHandler> DefaultHandler() const {
        return InterfacePtr<IEventHandler>(This(), IID_IQLUIPANELTVNODEDEFAULTEH);
    }
    bool16 Pass(bool16 (IEventHandler::*operation)(IEvent*), IEvent* e) const {
        InterfacePtr<IEventHandler> handler = DefaultHandler();
        return handler ? ((*handler).*operation)(e) : kFalse;
    }
};

QLUI_DEFINE_FACTORY(QLUIPanelTVNodeEH, kQLUIPanelTVNodeEHImpl);

bool16 QLUIPanelTVNodeEH::CanHaveKeyFocus() const {
    InterfacePtr<IEventHandler> handler = DefaultHandler();
    return handler ? handler->CanHaveKeyFocus() : kFalse;
}

bool16 QLUIPanelTVNodeEH::WantsTabKeyFocus() const {
    InterfacePtr<IEventHandler> handler = DefaultHandler();
    return handler ? handler->WantsTabKeyFocus() : kFalse;
}

void QLUIPanelTVNodeEH::SetView(IControlView* view) {
    CEventHandler::SetView(view);
    if (InterfacePtr<IEventHandler> handler = DefaultHandler()) handler->SetView(view);
}

bool16 QLUIPanelTVNodeEH::RButtonDn(IEvent* e) {
    InterfacePtr<IControlView> tree(QLPanelUtils::GetWidgetOnPanel(kQLUIPanelWidgetID, kQLUIPanelTreeViewWidgetID));
    InterfacePtr<ITreeViewController> controller(tree, UseDefaultIID());
    InterfacePtr<IQLPanelDataModel> model(tree, UseDefaultIID());
    InterfacePtr<ITreeNodeIDData> nodeData(This(), UseDefaultIID());
    const NodeID node = nodeData ? nodeData->Get() : NodeID();
    if (!controller || !model || !node) return Pass(&IEventHandler::RButtonDn, e);

    controller->DeselectAll(kTrue);
    const PMPoint where = e ? e->GlobalWhere() : PMPoint();

    InterfacePtr<IMenuManager> menus(UIServices::QueryMenuManager());
    if (!menus) return Pass(&IEventHandler::RButtonDn, e);
    controller->Select(node, kTrue);
    PMString menuPath(kQLUIDynMnuTargetMenuPath);
    menuPath.SetTranslatable(false);
    InterfacePtr<IControlView> row(This(), UseDefaultIID());
    menus->ShowContextMenu(menuPath, where, row);
    return kTrue;
}
