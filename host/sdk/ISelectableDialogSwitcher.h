#pragma once
// The panel switcher of a dialog with several panels (the host's Preferences
// dialog): one panel shows at a time. On the dialog's boss. Implemented by
// the host. Main thread only.
#include "host/sdk/IPMUnknown.h"

class ISelectableDialogSwitcher : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(325);

    // Shows the panel whose widget ID is `panelID` and hides the others;
    // kFalse (nothing changes) when the dialog has no such panel.
    virtual bool16 SwitchDialogPanelByID(const WidgetID& panelID) = 0;
    // The shown panel's widget ID, or kInvalidWidgetID.
    virtual WidgetID GetSelectedPanelID() const = 0;
    virtual int32 GetPanelCount() const = 0;
};
