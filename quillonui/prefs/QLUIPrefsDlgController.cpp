/*
 * Backs the preferences panel through three host callbacks. InitializeDialogFields copies the
 * stored IQLSettings into the widgets. ValidateDialogFields refuses empty login fields or a
 * missing proxy address, then tries a login with the page's values. ApplyDialogFields copies the
 * widgets into a kQLSetSettingsCmdBoss command processed against the workspace. The send-to
 * drop-down's selected index decides which stored path fills the shared path box and how
 * QLPrefsPanelLayout shows and arranges the widgets, and both status drop-downs are refilled from
 * the cached projects document on each initialization.
 */
#include "quillonui/prefs/QLUIPrefsDlgController.h"

#include "host/sdk/CAlert.h"
#include "host/sdk/CmdUtils.h"
#include "host/sdk/IControlView.h"
#include "host/sdk/IDropDownListController.h"
#include "host/sdk/IPDFExportPresetList.h"
#include "host/sdk/IPanelControlData.h"
#include "host/sdk/ISession.h"
#include "host/sdk/IStringListControlData.h"
#include "host/sdk/StandardWidgetIDs.h"
#include "quillonui/QLPanel/StatusCodeInfo.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/net/QLConnection.h"
#include "quillonui/settings/QLServerSettings.h"
#include "quillonui/common/QLUIFactoryList.h"
#include "quillonui/prefs/QLPrefsPanelLayout.h"
#include "quillonui/prefs/QLPrefsUtils.h"
#include "quillonui/xml/QLProjectsFileReader.h"

QLUI_DEFINE_FACTORY(QLUIPrefsDlgController, kQLUIPrefsDlgControllerImpl);

namespace {

// Both interfaces of one drop-down widget: the item strings and the selection. It converts to true
// only when both were obtained, so callers test it once before touching either.
struct DropDown {
    InterfacePtr<IStringListControlData> items;
    InterfacePtr<IDropDownListController> selection;
    explicit operator bool() const { return items && selection; }
};

DropDown DropDownOf(IControlView* widget) {
    return DropDown{InterfacePtr<IStringListControlData>(widget, UseDefaultIID()),
                    InterfacePtr<IDropDownListController>(widget, UseDefaultIID())};
}

// Empties the drop-down and fills it with the status names of the cached
// projects document, in their order; selects the last one named `stored`,
// else the first (nothing when the list is empty).
void FillStatusNames(IControlView* widget, const PMString& stored) {
    DropDown list = DropDownOf(widget);
    if (!list) return;
    list.items->Clear(kFalse, kFalse);
    K2Vector<StatusCodeInfo> codes;
    QLProjectsFileReader::GetStatusCodesInfo(codes);
    // Example: names [Draft, Final, Draft] with stored "Draft" end on index 2, because a later
    // match overwrites an earlier one. With no match the index stays 0.
    int32 selected = codes.empty() ? IDropDownListController::kNoSelection : 0;
    for (int32 i = 0; i < static_cast<int32>(codes.size()); ++i) {
        list.items->AddString(QLPrefsUtils::Literal(codes[static_cast<size_t>(i)].name), IStringListControlData::kEnd,
                              kFalse, kFalse);
        if (codes[static_cast<size_t>(i)].name.GetUTF8String() == stored.GetUTF8String()) selected = i;
    }
    list.selection->Select(selected, kTrue, kFalse);
}

// The text of the drop-down's selected item; nothing selected answers false.
bool SelectedText(IControlView* widget, PMString& text) {
    DropDown list = DropDownOf(widget);
    if (!list) return false;
    const int32 index = list.selection->GetSelected();
    // A negative index, as when nothing is selected, or one at or past the item count answers
    // false and leaves `text` as it was.
    if (index < 0 || index >= list.items->Length()) return false;
    text = QLPrefsUtils::Literal(list.items->GetString(index));
    return true;
}

// Shows a warning alert built from `key`; each key passed here has a text registered under the
// same key in kStrings of QLUIPrefsResources.
void Warn(const char* key) { CAlert::WarningAlert(PMString(key)); }

}  // namespace

// The base class runs first. Each group then queries its own copy of the settings, so a group
// whose settings or widgets are missing returns early without stopping the others.
void QLUIPrefsDlgController::InitializeDialogFields(IActiveContext* context) {
    CDialogController::InitializeDialogFields(context);
    InitializeUserDetails();
    InitializeSendToDetails();
    InitializeDefaultSettings();
    InitializeAutomaticRelinkSetting();
    InitializeUseProxySetting();
    InitializeChangeStatusSettings();
}

void QLUIPrefsDlgController::InitializeUserDetails() {
    InterfacePtr<IQLSettings> settings = QLPrefsUtils::QuerySettings();
    if (!settings) return;
    SetTextControlData(kQLUIPrefsUserNameWidgetID, settings->GetUserName());
    SetTextControlData(kQLUIPrefsPasswordWidgetID, settings->GetPassword());
    SetTextControlData(kQLUIPrefsServerURLWidgetID, settings->GetServerURL());
}

void QLUIPrefsDlgController::InitializeSendToDetails() {
    InterfacePtr<IQLSettings> settings = QLPrefsUtils::QuerySettings();
    DropDown target = DropDownOf(FindWidget(kQLUIPrefsSendToDropDownWidgetID, nullptr));
    if (!settings || !target) return;
    const PMString sendTo = settings->GetSendTo();
    // TargetIndex turns the stored target name into a drop-down index. A negative result deselects
    // the drop-down and leaves the path box untouched, but the show-status box and the layout
    // below are still set.
    const int32 index = QLPrefsPanelLayout::TargetIndex(sendTo);
    if (index >= 0) {
        target.selection->Select(index, kTrue, kFalse);
        // The single path box shows a different stored value per target: the folder path, the
        // InDesign Server path or the FTP host. Any other index loads nothing into it.
        if (index == QLPrefsPanelLayout::kFolder) SetTextControlData(kQLUIPrefsPathWidgetID, settings->GetFolderPath());
        if (index == QLPrefsPanelLayout::kIDServer)
            SetTextControlData(kQLUIPrefsPathWidgetID, settings->GetIDServerPath());
        if (index == QLPrefsPanelLayout::kFTPServer) SetTextControlData(kQLUIPrefsPathWidgetID, settings->GetFTPHost());
        QLPrefsPanelLayout::ShowTargetWidgets(Sibling<IPanelControlData>(), index);
    } else {
        target.selection->Deselect(kTrue, kFalse);
    }
    SetTriStateControlData(kQLUIPrefsShowStatusWidgetID, settings->GetShowStatusOnSend());
    // Runs even when the name matched no target; Arrange then gets false, since only the Quillon
    // index gives true.
    RearrangeDlgFields(sendTo);
}

void QLUIPrefsDlgController::RearrangeDlgFields(const PMString& sendTo) {
    QLPrefsPanelLayout::Arrange(Sibling<IPanelControlData>(),
                                QLPrefsPanelLayout::TargetIndex(sendTo) == QLPrefsPanelLayout::kQuillon);
}

void QLUIPrefsDlgController::InitializeDefaultSettings() {
    InterfacePtr<IQLSettings> settings = QLPrefsUtils::QuerySettings();
    if (!settings) return;
    FillStatusNames(FindWidget(kQLUIPrefsDefaultStatusWidgetID, nullptr), settings->GetDefaultStatus());

    // The default-status list is already filled at this point, so a missing preset widget or
    // preset list returns without undoing it.
    DropDown presetList = DropDownOf(FindWidget(kQLUIPrefsDefaultPresetWidgetID, nullptr));
    InterfacePtr<IPDFExportPresetList> presets(QLPrefsUtils::QueryWorkspace(), UseDefaultIID());
    if (!presetList || !presets) return;
    presetList.items->Clear(kFalse, kFalse);
    const PMString stored = settings->GetDefaultPreset();
    // Example: presets [unreadable, Press, Screen] with stored "Screen". Press becomes item 0, and
    // when Screen is reached Length() is 1, so selected becomes 1; using i would give 2. With no
    // match item 0 is kept, and an empty list selects nothing.
    int32 selected = 0;
    for (int32 i = 0; i < presets->GetNumStyles(); ++i) {
        PMString name;
        if (!presets->GetNthStyleName(i, name)) continue;  // a preset without a readable name is left out
        // The item's own position: a preset left out above does not shift it.
        if (name.GetUTF8String() == stored.GetUTF8String()) selected = presetList.items->Length();
        presetList.items->AddString(QLPrefsUtils::Literal(name), IStringListControlData::kEnd, kFalse, kFalse);
    }
    presetList.selection->Select(presetList.items->Length() > 0 ? selected : IDropDownListController::kNoSelection,
                                 kTrue, kFalse);
}

void QLUIPrefsDlgController::InitializeAutomaticRelinkSetting() {
    InterfacePtr<IQLSettings> settings = QLPrefsUtils::QuerySettings();
    if (!settings) return;
    SetTriStateControlData(kQLUIPrefsRelinkWidgetID, settings->GetAutomaticRelink());
}

void QLUIPrefsDlgController::InitializeUseProxySetting() {
    InterfacePtr<IQLSettings> settings = QLPrefsUtils::QuerySettings();
    IControlView* button = FindWidget(kQLUIPrefsProxySettingsButtonWidgetID, nullptr);
    if (!settings) return;
    const bool16 useProxy = settings->GetUseProxy();
    SetTriStateControlData(kQLUIPrefsUseProxyWidgetID, useProxy);
    // The proxy settings button is enabled only while use-proxy is stored as on; the observer
    // keeps it in step after that.
    if (button) button->Enable(useProxy);
}

void QLUIPrefsDlgController::InitializeChangeStatusSettings() {
    InterfacePtr<IQLSettings> settings = QLPrefsUtils::QuerySettings();
    if (!settings) return;
    const bool16 change = settings->GetChangeStatusOnOpen();
    SetTriStateControlData(kQLUIPrefsChangeStatusWidgetID, change);
    IControlView* statusOnOpen = FindWidget(kQLUIPrefsStatusOnOpenWidgetID, nullptr);
    // Without the status-on-open drop-down the check box is still set, but no status names are
    // loaded.
    if (!statusOnOpen) return;
    statusOnOpen->Enable(change);
    // Filled even while disabled, so turning the check box on later shows the stored choice
    // already selected.
    FillStatusNames(statusOnOpen, settings->GetChangeStatusTo());
}

WidgetID QLUIPrefsDlgController::ValidateDialogFields(IActiveContext* context) {
    WidgetID result = CDialogController::ValidateDialogFields(context);
    // The checks below run only when the base class accepts every field; a returned widget ID
    // other than the default names the field to fix.
    if (!(result == kDefaultWidgetId)) return result;
    InterfacePtr<IQLSettings> settings = QLPrefsUtils::QuerySettings();
    if (!settings) return kDefaultWidgetId;

    const PMString userName = QLPrefsUtils::Strip(GetTextControlData(kQLUIPrefsUserNameWidgetID));
    // Set before the empty check, so a changed user name requests a projects refresh even if a
    // later check refuses the page; the server URL below works the same way.
    if (!(userName.GetUTF8String() == settings->GetUserName().GetUTF8String())) g_ForceRefresh = kTrue;
    if (userName.IsEmpty()) {
        Warn("0x6c2d1kQLUIUserNameEmptyError");
        return kQLUIPrefsUserNameWidgetID;
    }
    const PMString password = QLPrefsUtils::Strip(GetTextControlData(kQLUIPrefsPasswordWidgetID));
    if (password.IsEmpty()) {
        Warn("0x6c2d1kQLUIPasswordEmptyError");
        return kQLUIPrefsPasswordWidgetID;
    }
    const PMString serverURL = QLPrefsUtils::Strip(GetTextControlData(kQLUIPrefsServerURLWidgetID));
    if (!(serverURL.GetUTF8String() == settings->GetServerURL().GetUTF8String())) g_ForceRefresh = kTrue;
    if (serverURL.IsEmpty()) {
        Warn("0x6c2d1kQLUIUrlEmptyError");
        return kQLUIPrefsServerURLWidgetID;
    }
    // The check box is read from the page, but the address is read from the stored settings,
    // because it is edited in the separate proxy dialog.
    const bool16 useProxy = GetTriStateControlData(kQLUIPrefsUseProxyWidgetID) == ITriStateControlData::kSelected;
    if (useProxy && settings->GetProxyAddress().IsEmpty()) {
        Warn("0x6c2d1kQLUIProxySettingsEmptyError");
        return kQLUIPrefsProxySettingsButtonWidgetID;
    }

    // A trial login; the download shows why it failed.
    int16 authenticated = kFalse;
    QLConnection connection;
    // The login and server of the page, the proxy as stored.
    QLServerSettings server = QLServerSettings::Read(*settings);
    server.userName = userName;
    server.password = password;
    server.serverURL = serverURL;
    server.useProxy = useProxy;
    connection.GetProjectsData(server, authenticated);
    // A failed login refuses the page on the user name field, even when the URL or the password
    // was the cause.
    if (!authenticated) return kQLUIPrefsUserNameWidgetID;
    return kDefaultWidgetId;
}

void QLUIPrefsDlgController::ApplyDialogFields(IActiveContext*, const WidgetID&) {
    InterfacePtr<IWorkspace> workspace = QLPrefsUtils::QueryWorkspace();
    // `stored` supplies the paths of the targets not selected, so switching target on the page
    // does not erase another target's stored path.
    InterfacePtr<IQLSettings> stored(workspace, UseDefaultIID());
    if (!stored) return;
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kQLSetSettingsCmdBoss));
    InterfacePtr<IQLSettings> data(command, UseDefaultIID());
    // The workspace's settings are only read here; every new value goes onto the command's own
    // IQLSettings, which is processed at the end.
    if (!command || !data) return;

    data->SetUserName(QLPrefsUtils::Strip(GetTextControlData(kQLUIPrefsUserNameWidgetID)));
    data->SetPassword(QLPrefsUtils::Strip(GetTextControlData(kQLUIPrefsPasswordWidgetID)));
    data->SetServerURL(QLPrefsUtils::Strip(GetTextControlData(kQLUIPrefsServerURLWidgetID)));

    DropDown target = DropDownOf(FindWidget(kQLUIPrefsSendToDropDownWidgetID, nullptr));
    // With no drop-down or no selection the index falls outside the range below, and send-to and
    // both paths are not set on the command data.
    const int32 index = target ? target.selection->GetSelected() : IDropDownListController::kNoSelection;
    if (index >= 0 && index <= QLPrefsPanelLayout::kFTPServer) {
        const PMString path = QLPrefsUtils::Strip(GetTextControlData(kQLUIPrefsPathWidgetID));
        data->SetSendTo(QLPrefsPanelLayout::TargetName(index));
        // For the folder target the box becomes the folder path and the InDesign Server path is
        // kept. For the InDesign Server target it is the reverse. Any other index in range keeps
        // both stored paths.
        data->SetFolderPath(index == QLPrefsPanelLayout::kFolder ? path : stored->GetFolderPath());
        data->SetIDServerPath(index == QLPrefsPanelLayout::kIDServer ? path : stored->GetIDServerPath());
    }

    // A status list left empty (no projects document yet) keeps the stored
    // choice instead of wiping it.
    PMString text;
    if (SelectedText(FindWidget(kQLUIPrefsDefaultStatusWidgetID, nullptr), text)) data->SetDefaultStatus(text);
    if (SelectedText(FindWidget(kQLUIPrefsDefaultPresetWidgetID, nullptr), text)) data->SetDefaultPreset(text);
    if (SelectedText(FindWidget(kQLUIPrefsStatusOnOpenWidgetID, nullptr), text)) data->SetChangeStatusTo(text);

    // Maps a check box to kTrue only in the selected state; any other state stores kFalse.
    const auto selected = [&](const WidgetID& id) {
        return GetTriStateControlData(id) == ITriStateControlData::kSelected ? kTrue : kFalse;
    };
    data->SetAutomaticRelink(selected(kQLUIPrefsRelinkWidgetID));
    data->SetChangeStatusOnOpen(selected(kQLUIPrefsChangeStatusWidgetID));
    data->SetUseProxy(selected(kQLUIPrefsUseProxyWidgetID));
    data->SetShowStatusOnSend(selected(kQLUIPrefsShowStatusWidgetID));

    // The workspace is the command's only item.
    command->SetItemList(UIDList(::GetUIDRef(workspace)));
    CmdUtils::ProcessCommand(command);
}
