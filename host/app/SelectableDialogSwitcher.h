#pragma once
// The host's ISelectableDialogSwitcher (kSelectableDialogSwitcherImpl), on
// the Preferences dialog: switches among the panels on the dialog's panels
// widget (DialogMgr::kPreferencesPanelsWidgetID).
#include "host/sdk/ISelectableDialogSwitcher.h"
#include "host/sdk/ObjectModel.h"

class IPanelControlData;

class SelectableDialogSwitcher : public CPMUnknown<ISelectableDialogSwitcher> {
public:
    explicit SelectableDialogSwitcher(Boss* boss) : CPMUnknown<ISelectableDialogSwitcher>(boss) {}

    bool16 SwitchDialogPanelByID(const WidgetID& panelID) override;
    WidgetID GetSelectedPanelID() const override;
    int32 GetPanelCount() const override;

private:
    IPanelControlData* Panels() const;  // not owned
};
