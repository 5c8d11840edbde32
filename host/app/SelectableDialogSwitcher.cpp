/*
 * Finds the panels widget on the dialog's top panel and switches by showing exactly one child and
 * hiding the rest; the selected panel is the first visible child.
 */
#include "host/app/SelectableDialogSwitcher.h"

#include "host/app/DialogMgr.h"
#include "host/sdk/IControlView.h"
#include "host/sdk/IPanelControlData.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/StandardWidgetIDs.h"

IPanelControlData* SelectableDialogSwitcher::Panels() const {
    auto* top = Sibling<IPanelControlData>();
    InterfacePtr<IPanelControlData> panels(top ? top->FindWidget(DialogMgr::kPreferencesPanelsWidgetID) : nullptr,
                                           UseDefaultIID());
    return panels.get();  // kept by the dialog
}

bool16 SelectableDialogSwitcher::SwitchDialogPanelByID(const WidgetID& panelID) {
    IPanelControlData* panels = Panels();
    // An unknown panel ID leaves visibility unchanged and returns false.
    if (!panels || !panels->FindWidget(panelID)) return kFalse;
    for (int32 i = 0; i < panels->Length(); ++i) {
        IControlView* panel = panels->GetWidget(i);
        panel->Show(panel->GetWidgetID() == panelID ? kTrue : kFalse);
    }
    return kTrue;
}

WidgetID SelectableDialogSwitcher::GetSelectedPanelID() const {
    IPanelControlData* panels = Panels();
    // The first visible child wins; with none visible or no panels widget the answer is
    // kInvalidWidgetID.
    for (int32 i = 0; panels && i < panels->Length(); ++i)
        if (panels->GetWidget(i)->IsVisible()) return panels->GetWidget(i)->GetWidgetID();
    return kInvalidWidgetID;
}

int32 SelectableDialogSwitcher::GetPanelCount() const {
    IPanelControlData* panels = Panels();
    // 0 when the panels widget can't be found.
    return panels ? panels->Length() : 0;
}
