/*
 * Runs the Preferences dialog's validate and apply steps over each child of the panels widget,
 * through that child's own IDialogController. PanelsOf wraps each child in an InterfacePtr before
 * any controller runs, and children without a controller are skipped.
 */
#include "host/app/PreferencesDialogController.h"

#include <vector>

#include "host/app/DialogMgr.h"
#include "host/sdk/IControlView.h"
#include "host/sdk/IPanelControlData.h"
#include "host/sdk/ISelectableDialogSwitcher.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/StandardWidgetIDs.h"

namespace {

std::vector<InterfacePtr<IControlView>> PanelsOf(IPanelControlData* top) {
    std::vector<InterfacePtr<IControlView>> out;
    // With no top panel data or no panels widget, the list is empty, so validation passes and
    // applying does nothing.
    InterfacePtr<IPanelControlData> panels(top ? top->FindWidget(DialogMgr::kPreferencesPanelsWidgetID) : nullptr,
                                           UseDefaultIID());
    for (int32 i = 0; panels && i < panels->Length(); ++i) out.emplace_back(panels->GetWidget(i), UseDefaultIID());
    return out;
}

}  // namespace

WidgetID PreferencesDialogController::ValidateDialogFields(IActiveContext* context) {
    for (const auto& panel : PanelsOf(Sibling<IPanelControlData>())) {
        InterfacePtr<IDialogController> controller(panel, UseDefaultIID());
        if (!controller) continue;
        const WidgetID refused = controller->ValidateDialogFields(context);
        // The first refusal ends the loop, so later panels are not checked. The dialog switches to
        // the refusing panel when a switcher is present.
        if (!(refused == kDefaultWidgetId)) {
            if (auto* switcher = Sibling<ISelectableDialogSwitcher>()) switcher->SwitchDialogPanelByID(panel->GetWidgetID());
            return refused;
        }
    }
    return kDefaultWidgetId;
}

void PreferencesDialogController::ApplyDialogFields(IActiveContext* context, const WidgetID& widgetId) {
    for (const auto& panel : PanelsOf(Sibling<IPanelControlData>())) {
        InterfacePtr<IDialogController> controller(panel, UseDefaultIID());
        if (controller) controller->ApplyDialogFields(context, widgetId);
    }
}
