/*
 * Handles the port and login widgets the FTP and proxy dialogs share, for whichever controller
 * calls it. Validation and the controllers' writes both go through ReadPort, so a port text is
 * judged the same way at OK and when it is applied.
 */
#include "quillonui/prefs/QLSettingsDialogFields.h"

#include <cmath>

#include "host/sdk/CAlert.h"
#include "host/sdk/IControlView.h"
#include "host/sdk/IPanelControlData.h"
#include "host/sdk/ITriStateControlData.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/StandardWidgetIDs.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/prefs/QLPrefsUtils.h"
#include "store/api/QLSettingsPort.h"

void QLSettingsDialogFields::InitializeLogin(CDialogController& dialog, bool16 authentication,
                                             const PMString& userName, const PMString& password) {
    dialog.SetTriStateControlData(kQLUISettingsAuthenticationWidgetID, authentication);
    dialog.SetTextControlData(kQLUISettingsUserNameWidgetID, userName);
    dialog.SetTextControlData(kQLUISettingsPasswordWidgetID, password);
    // The controller is asked for its panel data so that the enabling logic can be shared with the
    // observer, which holds only the panel.
    InterfacePtr<IPanelControlData> panel(&dialog, UseDefaultIID());
    UpdateLoginFields(panel.get());
}

void QLSettingsDialogFields::UpdateLoginFields(IPanelControlData* dialog) {
    if (!dialog) return;
    InterfacePtr<ITriStateControlData> box(
        dialog->FindWidget(kQLUISettingsAuthenticationWidgetID, IPanelControlData::kSearchAllDepth), UseDefaultIID());
    // Without the check box the fields are disabled.
    const bool16 enabled = box && box->IsSelected() ? kTrue : kFalse;
    for (const WidgetID& id : {kQLUISettingsUserNameWidgetID, kQLUISettingsPasswordWidgetID})
        if (IControlView* field = dialog->FindWidget(id, IPanelControlData::kSearchAllDepth)) field->Enable(enabled);
}

bool QLSettingsDialogFields::ReadPort(const CDialogController& dialog, int32& port) {
    bool16 isNumber = kFalse;
    // isNumber reports whether the text parsed; when it did not, the value is ignored.
    const double value = dialog.GetTextValue(kQLUISettingsPortWidgetID, nullptr, &isNumber);
    if (!isNumber) return false;
    // Truncating before the range check lets 65535.9 become 65535 and pass.
    const double truncated = std::trunc(value);
    if (!QLSettingsPort::IsValid(truncated)) return false;
    port = static_cast<int32>(truncated);
    return true;
}

bool16 QLSettingsDialogFields::AuthenticationSelected(const CDialogController& dialog) {
    return dialog.GetTriStateControlData(kQLUISettingsAuthenticationWidgetID) == ITriStateControlData::kSelected
               ? kTrue
               : kFalse;
}

WidgetID QLSettingsDialogFields::ValidatePortAndLogin(const CDialogController& dialog) {
    int32 port = 0;
    if (!ReadPort(dialog, port)) {
        CAlert::WarningAlert(PMString("0x6c2d1kQLUIPortNumberError"));
        return kQLUISettingsPortWidgetID;
    }
    // Without authentication, a blank user name and password are accepted; the controllers still
    // store them, stripped.
    if (!AuthenticationSelected(dialog)) return kDefaultWidgetId;
    // The user name is checked before the password, so with both blank only the user-name warning
    // shows and its widget is returned.
    if (QLPrefsUtils::Strip(dialog.GetTextControlData(kQLUISettingsUserNameWidgetID)).IsEmpty()) {
        CAlert::WarningAlert(PMString("0x6c2d1kQLUIUserNameEmptyError"));
        return kQLUISettingsUserNameWidgetID;
    }
    if (QLPrefsUtils::Strip(dialog.GetTextControlData(kQLUISettingsPasswordWidgetID)).IsEmpty()) {
        CAlert::WarningAlert(PMString("0x6c2d1kQLUIPasswordEmptyError"));
        return kQLUISettingsPasswordWidgetID;
    }
    return kDefaultWidgetId;
}
