#pragma once
// The host's IPanelMgr (kPanelMgrImpl), on the user interface boss: makes
// the declared panels (ResourceRegistry::RegisterPanel) on first show and
// keeps them until DropAll.
#include <vector>

#include "host/sdk/IControlView.h"
#include "host/sdk/IPanelMgr.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/ObjectModel.h"

class PanelMgr : public CPMUnknown<IPanelMgr> {
public:
    explicit PanelMgr(Boss* boss) : CPMUnknown<IPanelMgr>(boss) {}

    bool16 IsPanelDeclared(const WidgetID& panelID) const override;
    bool16 IsPanelWithWidgetIDShown(const WidgetID& panelID) const override;
    IControlView* QueryPanelByWidgetID(const WidgetID& panelID) const override;
    ErrorCode ShowPanelByWidgetID(const WidgetID& panelID) override;
    ErrorCode HidePanelByWidgetID(const WidgetID& panelID) override;

    // Hides every shown panel and lets all panels go (the host quits).
    void DropAll();

private:
    struct Panel {
        WidgetID id;
        InterfacePtr<IControlView> view;
        bool shown = false;
    };
    Panel* Find(const WidgetID& panelID);
    const Panel* Find(const WidgetID& panelID) const;

    std::vector<Panel> panels_;
};
