/*
 * Keeps one Panel entry in panels_ for each panel created. A panel is built from its
 * ResourceRegistry declaration on first show and stays hidden until then. Showing marks it shown,
 * shows the view, then initialises its controllers and attaches its observers through WidgetTree.
 * Hiding detaches the observers before hiding the view. DropAll hides the shown panels, then lets
 * every view go.
 */
#include "host/app/PanelMgr.h"

#include "host/app/WidgetTree.h"
#include "host/sdk/IActiveContext.h"
#include "host/sdk/IControlView.h"
#include "host/sdk/ResourceRegistry.h"
#include "host/sdk/UIServices.h"
#include "host/sdk/WidgetFactory.h"

PanelMgr::Panel* PanelMgr::Find(const WidgetID& panelID) {
    for (auto& p : panels_)
        if (p.id == panelID) return &p;
    return nullptr;
}

const PanelMgr::Panel* PanelMgr::Find(const WidgetID& panelID) const {
    for (const auto& p : panels_)
        if (p.id == panelID) return &p;
    return nullptr;
}

bool16 PanelMgr::IsPanelDeclared(const WidgetID& panelID) const {
    return ResourceRegistry::FindPanel(panelID) ? kTrue : kFalse;
}

bool16 PanelMgr::IsPanelWithWidgetIDShown(const WidgetID& panelID) const {
    const Panel* p = Find(panelID);
    return p && p->shown ? kTrue : kFalse;
}

IControlView* PanelMgr::QueryPanelByWidgetID(const WidgetID& panelID) const {
    const Panel* p = Find(panelID);
    if (!p) return nullptr;
    // The caller owns the added reference. Panels not yet created give null.
    p->view->AddRef();
    return p->view.get();
}

ErrorCode PanelMgr::ShowPanelByWidgetID(const WidgetID& panelID) {
    const auto declared = ResourceRegistry::FindPanel(panelID);
    if (!declared) return kFailure;
    if (!Find(panelID)) {
        InterfacePtr<IControlView> view(WidgetFactory::CreateWidget(declared->view));
        if (!view) return kFailure;
        // panelID becomes the view's ID only when the declaration gives none.
        if (!view->GetWidgetID().IsValid()) view->SetWidgetID(panelID);
        view->Hide();
        panels_.push_back(Panel{panelID, std::move(view), false});
    }
    // The panel is looked up again, since push_back may have moved existing entries.
    Panel* p = Find(panelID);
    if (p->shown) return kSuccess;
    p->shown = true;
    InterfacePtr<IControlView> view = p->view;  // the list may grow while observers run
    view->Show();
    InterfacePtr<IActiveContext> context(UIServices::QueryActiveContext());
    WidgetTree::InitializeControllers(view, context);
    WidgetTree::AttachObservers(view);
    return kSuccess;
}

ErrorCode PanelMgr::HidePanelByWidgetID(const WidgetID& panelID) {
    // A panel that was created but is no longer declared can still be hidden.
    if (!ResourceRegistry::FindPanel(panelID) && !Find(panelID)) return kFailure;
    Panel* p = Find(panelID);
    if (!p || !p->shown) return kSuccess;
    p->shown = false;
    InterfacePtr<IControlView> view = p->view;
    WidgetTree::DetachObservers(view);
    view->Hide();
    return kSuccess;
}

void PanelMgr::DropAll() {
    // The loop uses indexes rather than iterators, so it still holds if panels_ grows during a
    // hide.
    for (size_t i = 0; i < panels_.size(); ++i)
        if (panels_[i].shown) HidePanelByWidgetID(panels_[i].id);
    std::vector<Panel> gone;
    // The swap empties panels_ first; the views are released when gone is destroyed.
    gone.swap(panels_);
}
