/*
 * Runs either login dialog through the member pointers of its QLLoginDialogSettings.
 * InitializeDialogFields reads each stored value through a getter into its widget.
 * ValidateDialogFields checks the host, then hands the port and login to QLSettingsDialogFields.
 * ApplyDialogFields writes the stripped texts back through the setters. The folder and active-mode
 * steps run only where the table's pointers are set, so the proxy dialog skips them. At the
 * bottom, one template subclass per table binds that table to its own factory.
 */
#include "quillonui/prefs/QLLoginDialogController.h"

#include "host/sdk/CAlert.h"
#include "host/sdk/StandardWidgetIDs.h"
#include "quillonui/common/QLUIFactoryList.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/prefs/QLPrefsUtils.h"
#include "quillonui/prefs/QLSettingsDialogFields.h"

// The base initialisation runs first; without the workspace's settings every field stays as the
// base class left it.
void QLLoginDialogController::InitializeDialogFields(IActiveContext* context) {
    CDialogController::InitializeDialogFields(context);
    InterfacePtr<IQLSettings> settings = QLPrefsUtils::QuerySettings();
    if (!settings) return;
    const IQLSettings& s = *settings;
    // (s.*p)() calls whichever getter the table names on the stored settings; for the FTP table
    // getHost is GetFTPHost, for the proxy table GetProxyAddress.
    SetTextControlData(kQLUISettingsHostWidgetID, (s.*settings_.getHost)());
    SetTextValue(kQLUISettingsPortWidgetID, (s.*settings_.getPort)());
    // A null pointer marks a field this dialog lacks, so the call through it is skipped.
    if (settings_.getFolder) SetTextControlData(kQLUISettingsFolderWidgetID, (s.*settings_.getFolder)());
    if (settings_.getActiveMode)
        SetTriStateControlData(kQLUISettingsActiveModeWidgetID, (s.*settings_.getActiveMode)());
    // The login comes last because InitializeLogin also enables or disables the user name and
    // password fields from the check box it has just set.
    QLSettingsDialogFields::InitializeLogin(*this, (s.*settings_.getAuthentication)(), (s.*settings_.getUserName)(),
                                            (s.*settings_.getPassword)());
}

// The base class's answer is kept and returned only when every check here passes; otherwise the
// first failing widget is returned, after its warning.
WidgetID QLLoginDialogController::ValidateDialogFields(IActiveContext* context) {
    const WidgetID result = CDialogController::ValidateDialogFields(context);
    // A host of only blanks counts as empty ("  \t" strips to ""), and it is refused here before
    // the port is looked at.
    if (QLPrefsUtils::Strip(GetTextControlData(kQLUISettingsHostWidgetID)).IsEmpty()) {
        CAlert::WarningAlert(PMString(settings_.hostEmptyError));
        return kQLUISettingsHostWidgetID;
    }
    const WidgetID refused = QLSettingsDialogFields::ValidatePortAndLogin(*this);
    return refused == kDefaultWidgetId ? result : refused;
}

// Reads the port again instead of trusting validation; if it does not parse, or the settings are
// missing, nothing is written, so the stored values are not left half updated.
void QLLoginDialogController::ApplyDialogFields(IActiveContext*, const WidgetID&) {
    InterfacePtr<IQLSettings> settings = QLPrefsUtils::QuerySettings();
    int32 port = 0;
    if (!settings || !QLSettingsDialogFields::ReadPort(*this, port)) return;
    IQLSettings& s = *settings;
    (s.*settings_.setHost)(QLPrefsUtils::Strip(GetTextControlData(kQLUISettingsHostWidgetID)));
    (s.*settings_.setPort)(port);
    if (settings_.setFolder)
        (s.*settings_.setFolder)(QLPrefsUtils::Strip(GetTextControlData(kQLUISettingsFolderWidgetID)));
    (s.*settings_.setAuthentication)(QLSettingsDialogFields::AuthenticationSelected(*this));
    (s.*settings_.setUserName)(QLPrefsUtils::Strip(GetTextControlData(kQLUISettingsUserNameWidgetID)));
    (s.*settings_.setPassword)(QLPrefsUtils::Strip(GetTextControlData(kQLUISettingsPasswordWidgetID)));
    if (settings_.setActiveMode) {
        // Only kSelected counts as on; an unselected or mixed box stores false.
        const bool active = GetTriStateControlData(kQLUISettingsActiveModeWidgetID) == ITriStateControlData::kSelected;
        (s.*settings_.setActiveMode)(active ? kTrue : kFalse);
    }
}

// The two dialogs, each registered under its own implementation ID with the
// settings it shows.
namespace {

// The FTP table fills all fifteen members, folder and active mode included.
const QLLoginDialogSettings kFTPDialog{
    .hostEmptyError = "0x6c2d1kQLUIFTPHostEmptyError",
    .getHost = &IQLSettings::GetFTPHost,
    .setHost = &IQLSettings::SetFTPHost,
    .getPort = &IQLSettings::GetFTPPort,
    .setPort = &IQLSettings::SetFTPPort,
    .getAuthentication = &IQLSettings::GetFTPAuthentication,
    .setAuthentication = &IQLSettings::SetFTPAuthentication,
    .getUserName = &IQLSettings::GetFTPUserName,
    .setUserName = &IQLSettings::SetFTPUserName,
    .getPassword = &IQLSettings::GetFTPPassword,
    .setPassword = &IQLSettings::SetFTPPassword,
    .getFolder = &IQLSettings::GetFTPFolder,
    .setFolder = &IQLSettings::SetFTPFolder,
    .getActiveMode = &IQLSettings::GetFTPActiveMode,
    .setActiveMode = &IQLSettings::SetFTPActiveMode,
};

// The proxy table leaves the four folder and active-mode members at their null defaults, which the
// controller tests before each use.
const QLLoginDialogSettings kProxyDialog{
    .hostEmptyError = "0x6c2d1kQLUIProxyAddressEmptyError",
    .getHost = &IQLSettings::GetProxyAddress,
    .setHost = &IQLSettings::SetProxyAddress,
    .getPort = &IQLSettings::GetProxyPort,
    .setPort = &IQLSettings::SetProxyPort,
    .getAuthentication = &IQLSettings::GetProxyAuthentication,
    .setAuthentication = &IQLSettings::SetProxyAuthentication,
    .getUserName = &IQLSettings::GetProxyUserName,
    .setUserName = &IQLSettings::SetProxyUserName,
    .getPassword = &IQLSettings::GetProxyPassword,
    .setPassword = &IQLSettings::SetProxyPassword,
};

// The object model makes an implementation from its boss alone.
template <const QLLoginDialogSettings& Settings>
class ControllerFor final : public QLLoginDialogController {
public:
    // Settings is a reference template argument naming a namespace-scope constant, so settings_
    // refers to an object that lives as long as the program.
    explicit ControllerFor(Boss* boss) : QLLoginDialogController(boss, Settings) {}
};

}  // namespace

// Each dialog's implementation ID gets its own instantiation, so the object model selects the
// settings table by the ID alone.
QLUI_DEFINE_NAMED_FACTORY(QLUIFTPDialogController, ControllerFor<kFTPDialog>, kQLUIFTPDialogControllerImpl);
QLUI_DEFINE_NAMED_FACTORY(QLUIProxyDialogController, ControllerFor<kProxyDialog>, kQLUIProxyDialogControllerImpl);
