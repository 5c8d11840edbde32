/*
 * Shows the stored proxy host, port and login in the proxy settings dialog. It refuses OK while
 * the host is blank or the shared port and login checks fail, and on OK writes the fields back to
 * the settings. Each step queries the settings afresh through QLPrefsUtils::QuerySettings and does
 * nothing when none come back. Port and login handling goes through QLSettingsDialogFields, so
 * this class holds no state of its own.
 */
#include "host/sdk/CAlert.h"
#include "host/sdk/CDialogController.h"
#include "host/sdk/StandardWidgetIDs.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/common/QLUIFactoryList.h"
#include "quillonui/prefs/QLPrefsUtils.h"
#include "quillonui/prefs/QLSettingsDialogFields.h"

// The proxy settings dialog's controller: shows the stored proxy, checks it
// on OK and writes it straight into the workspace's settings (no command, no
// undo), whatever the preferences dialog does afterwards.
class QLUIProxyDialogController : public CDialogController {
public:
    explicit QLUIProxyDialogController(Boss* boss) : CDialogController(boss) {}

    // IDialogController
    void InitializeDialogFields(IActiveContext* context) override;
    WidgetID ValidateDialogFields(IActiveContext* context) override;
    void ApplyDialogFields(IActiveContext* context, const WidgetID& widgetId) override;

    void InitializeProxyDetails();
    void InitializeProxyAuthenticationDetails();
};

QLUI_DEFINE_FACTORY(QLUIProxyDialogController, kQLUIProxyDialogControllerImpl);

// The base class sets the dialog up first; then come the address and port, then the login fields,
// each with its own settings query.
void QLUIProxyDialogController::InitializeDialogFields(IActiveContext* context) {
    CDialogController::InitializeDialogFields(context);
    InitializeProxyDetails();
    InitializeProxyAuthenticationDetails();
}

void QLUIProxyDialogController::InitializeProxyDetails() {
    InterfacePtr<IQLSettings> settings = QLPrefsUtils::QuerySettings();
    if (!settings) return;
    SetTextControlData(kQLUISettingsHostWidgetID, settings->GetProxyAddress());
    SetTextValue(kQLUISettingsPortWidgetID, settings->GetProxyPort());
}

void QLUIProxyDialogController::InitializeProxyAuthenticationDetails() {
    InterfacePtr<IQLSettings> settings = QLPrefsUtils::QuerySettings();
    if (!settings) return;
    QLSettingsDialogFields::InitializeLogin(*this, settings->GetProxyAuthentication(), settings->GetProxyUserName(),
                                            settings->GetProxyPassword());
}

// The base check runs first, but a blank host (after Strip) wins over its answer. Otherwise a
// widget refused by the shared port and login check wins, and the base result stands only when
// that check gives kDefaultWidgetId.
WidgetID QLUIProxyDialogController::ValidateDialogFields(IActiveContext* context) {
    const WidgetID result = CDialogController::ValidateDialogFields(context);
    if (QLPrefsUtils::Strip(GetTextControlData(kQLUISettingsHostWidgetID)).IsEmpty()) {
        CAlert::WarningAlert(PMString("0x6c2d1kQLUIProxyAddressEmptyError"));
        return kQLUISettingsHostWidgetID;
    }
    const WidgetID refused = QLSettingsDialogFields::ValidatePortAndLogin(*this);
    return refused == kDefaultWidgetId ? result : refused;
}

// When the settings are missing or the port does not read, nothing is written, so no half-updated
// proxy is left. Otherwise all five values are set, with the text fields stripped first.
void QLUIProxyDialogController::ApplyDialogFields(IActiveContext*, const WidgetID&) {
    InterfacePtr<IQLSettings> settings = QLPrefsUtils::QuerySettings();
    int32 port = 0;
    if (!settings || !QLSettingsDialogFields::ReadPort(*this, port)) return;
    settings->SetProxyAddress(QLPrefsUtils::Strip(GetTextControlData(kQLUISettingsHostWidgetID)));
    settings->SetProxyPort(port);
    settings->SetProxyAuthentication(QLSettingsDialogFields::AuthenticationSelected(*this));
    settings->SetProxyUserName(QLPrefsUtils::Strip(GetTextControlData(kQLUISettingsUserNameWidgetID)));
    settings->SetProxyPassword(QLPrefsUtils::Strip(GetTextControlData(kQLUISettingsPasswordWidgetID)));
}
