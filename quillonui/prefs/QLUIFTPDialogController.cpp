/*
 * A fixed FTP-only controller that calls IQLSettings' FTP accessors directly rather than through a
 * settings table. Initialisation fills the host, port, folder and active mode, then the login.
 * Validation checks the host, then the port and login through QLSettingsDialogFields. Applying
 * reads the port again and writes every field. It is registered under
 * kQLUIFTPDialogControllerImpl.
 */
#include "host/sdk/CAlert.h"
#include "host/sdk/CDialogController.h"
#include "host/sdk/StandardWidgetIDs.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/common/QLUIFactoryList.h"
#include "quillonui/prefs/QLPrefsUtils.h"
#include "quillonui/prefs/QLSettingsDialogFields.h"

// The FTP settings dialog's controller: shows the stored FTP target, checks
// it on OK and writes it straight into the workspace's settings (no command,
// no undo), whatever the preferences dialog does afterwards.
class QLUIFTPDialogController : public CDialogController {
public:
    explicit QLUIFTPDialogController(Boss* boss) : CDialogController(boss) {}

    // IDialogController
    void InitializeDialogFields(IActiveContext* context) override;
    WidgetID ValidateDialogFields(IActiveContext* context) override;
    void ApplyDialogFields(IActiveContext* context, const WidgetID& widgetId) override;

    // Each helper queries the settings anew and returns quietly without them.
    void InitializeFTPDetails();
    void InitializeFTPAuthenticationDetails();
};

QLUI_DEFINE_FACTORY(QLUIFTPDialogController, kQLUIFTPDialogControllerImpl);

void QLUIFTPDialogController::InitializeDialogFields(IActiveContext* context) {
    CDialogController::InitializeDialogFields(context);
    // The details come before the login, whose step also enables or disables the login fields from
    // the check box it sets.
    InitializeFTPDetails();
    InitializeFTPAuthenticationDetails();
}

void QLUIFTPDialogController::InitializeFTPDetails() {
    InterfacePtr<IQLSettings> settings = QLPrefsUtils::QuerySettings();
    if (!settings) return;
    SetTextControlData(kQLUISettingsHostWidgetID, settings->GetFTPHost());
    SetTextValue(kQLUISettingsPortWidgetID, settings->GetFTPPort());
    SetTextControlData(kQLUISettingsFolderWidgetID, settings->GetFTPFolder());
    SetTriStateControlData(kQLUISettingsActiveModeWidgetID, settings->GetFTPActiveMode());
}

void QLUIFTPDialogController::InitializeFTPAuthenticationDetails() {
    InterfacePtr<IQLSettings> settings = QLPrefsUtils::QuerySettings();
    if (!settings) return;
    QLSettingsDialogFields::InitializeLogin(*this, settings->GetFTPAuthentication(), settings->GetFTPUserName(),
                                            settings->GetFTPPassword());
}

WidgetID QLUIFTPDialogController::ValidateDialogFields(IActiveContext* context) {
    // The base class's answer stands only when every check here passes.
    const WidgetID result = CDialogController::ValidateDialogFields(context);
    // A host of only blanks is refused first, before the port is read; "   " strips to empty.
    if (QLPrefsUtils::Strip(GetTextControlData(kQLUISettingsHostWidgetID)).IsEmpty()) {
        CAlert::WarningAlert(PMString("0x6c2d1kQLUIFTPHostEmptyError"));
        return kQLUISettingsHostWidgetID;
    }
    const WidgetID refused = QLSettingsDialogFields::ValidatePortAndLogin(*this);
    return refused == kDefaultWidgetId ? result : refused;
}

void QLUIFTPDialogController::ApplyDialogFields(IActiveContext*, const WidgetID&) {
    InterfacePtr<IQLSettings> settings = QLPrefsUtils::QuerySettings();
    int32 port = 0;
    // Both must succeed before anything is written, so missing settings or a port that does not
    // parse leave every stored FTP value as it was.
    if (!settings || !QLSettingsDialogFields::ReadPort(*this, port)) return;
    settings->SetFTPHost(QLPrefsUtils::Strip(GetTextControlData(kQLUISettingsHostWidgetID)));
    settings->SetFTPPort(port);
    // The folder is stripped like the other texts, so blanks around it are never stored.
    settings->SetFTPFolder(QLPrefsUtils::Strip(GetTextControlData(kQLUISettingsFolderWidgetID)));
    settings->SetFTPAuthentication(QLSettingsDialogFields::AuthenticationSelected(*this));
    settings->SetFTPUserName(QLPrefsUtils::Strip(GetTextControlData(kQLUISettingsUserNameWidgetID)));
    settings->SetFTPPassword(QLPrefsUtils::Strip(GetTextControlData(kQLUISettingsPasswordWidgetID)));
    // Only kSelected stores true; an unselected or mixed box turns active mode off.
    settings->SetFTPActiveMode(GetTriStateControlData(kQLUISettingsActiveModeWidgetID) == ITriStateControlData::kSelected
                                   ? kTrue
                                   : kFalse);
}
