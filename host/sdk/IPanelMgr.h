#pragma once
// The host's palette panels, each declared by a plug-in (PanelResource) and
// named by its panel widget ID. A panel is made from its view resource the
// first time it is shown and then stays, shown or hidden, until the host
// quits. Showing a panel runs InitializeDialogFields of its controllers and
// AutoAttach of every widget's observer; hiding it runs AutoDetach.
// Implemented by the host (UIServices::QueryPanelMgr). Main thread only.
#include "host/sdk/IPMUnknown.h"

class IControlView;

class IPanelMgr : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(323);

    // kFalse for an undeclared panel.
    virtual bool16 IsPanelDeclared(const WidgetID& panelID) const = 0;
    virtual bool16 IsPanelWithWidgetIDShown(const WidgetID& panelID) const = 0;
    // The panel's view, owned by the caller; null until it was made.
    virtual IControlView* QueryPanelByWidgetID(const WidgetID& panelID) const = 0;
    // kSuccess, or kFailure for an undeclared panel or one whose resource
    // does not make a widget. Nothing more for a shown panel.
    virtual ErrorCode ShowPanelByWidgetID(const WidgetID& panelID) = 0;
    // kSuccess (also for a hidden one), or kFailure for an undeclared panel.
    virtual ErrorCode HidePanelByWidgetID(const WidgetID& panelID) = 0;
};
