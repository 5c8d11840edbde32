/*
 * Reacts to the preferences panel's widgets while it is open. AutoAttach and AutoDetach subscribe
 * to and release seven widgets listed in one table. Update routes each notification by protocol,
 * widget and change. A send-to change reloads the shared path box and lays the panel out again,
 * the two check boxes enable their dependent widgets, and four buttons open a folder chooser, open
 * the FTP or proxy dialog, or run apply-and-refresh through the same panel's IDialogController.
 */
#include "quillonui/prefs/QLUIPrefsDlgObserver.h"

#include "host/sdk/CDialogController.h"
#include "host/sdk/IActiveContext.h"
#include "host/sdk/IControlView.h"
#include "host/sdk/IDialogController.h"
#include "host/sdk/IDropDownListController.h"
#include "host/sdk/IPanelControlData.h"
#include "host/sdk/IStringListControlData.h"
#include "host/sdk/ITextControlData.h"
#include "host/sdk/ITriStateControlData.h"
#include "host/sdk/SDKFolderChooser.h"
#include "host/sdk/StandardWidgetIDs.h"
#include "host/sdk/UIServices.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "quillonui/common/QLUIFactoryList.h"
#include "quillonui/prefs/QLPrefsPanelLayout.h"
#include "quillonui/prefs/QLPrefsUtils.h"

QLUI_DEFINE_FACTORY(QLUIPrefsDlgObserver, kQLUIPrefsDlgObserverImpl);

namespace {

// A widget and the protocol it is observed on: the drop-down through its string list, the check
// boxes and buttons through their tri-state data.
struct Attachment {
    WidgetID widget;
    PMIID protocol;
};

// The seven widgets the observer follows.
const Attachment kAttachments[] = {
    {kQLUIPrefsSendToDropDownWidgetID, IStringListControlData::kDefaultIID},
    {kQLUIPrefsUseProxyWidgetID, ITriStateControlData::kDefaultIID},
    {kQLUIPrefsChangeStatusWidgetID, ITriStateControlData::kDefaultIID},
    {kQLUIPrefsBrowseButtonWidgetID, ITriStateControlData::kDefaultIID},
    {kQLUIPrefsFTPSettingsButtonWidgetID, ITriStateControlData::kDefaultIID},
    {kQLUIPrefsProxySettingsButtonWidgetID, ITriStateControlData::kDefaultIID},
    {kQLUIPrefsApplyRefreshButtonWidgetID, ITriStateControlData::kDefaultIID},
};

}  // namespace

void QLUIPrefsDlgObserver::AutoAttach() {
    for (const auto& a : kAttachments) AttachToWidget(a.widget, a.protocol);
}

// Walks the same table as AutoAttach, so every attachment is released with the protocol it was
// made with.
void QLUIPrefsDlgObserver::AutoDetach() {
    for (const auto& a : kAttachments) DetachFromWidget(a.widget, a.protocol);
}

void QLUIPrefsDlgObserver::Update(const ClassID& theChange, ISubject* theSubject, const PMIID& protocol, void*) {
    const WidgetID widget = GetSubjectWidgetID(theSubject);
    if (protocol == IStringListControlData::kDefaultIID) {
        // Any other string-list message, or one from another widget, is ignored.
        if (widget == kQLUIPrefsSendToDropDownWidgetID && theChange == kPopupChangeStateMessage) UpdateSendToDetails();
        return;
    }
    if (!(protocol == ITriStateControlData::kDefaultIID)) return;
    // The two check boxes react to both the true and false messages; the buttons act only on the
    // true-state message.
    const bool turnedOn = theChange == kTrueStateMessage;
    const bool turnedOff = theChange == kFalseStateMessage;
    if (widget == kQLUIPrefsUseProxyWidgetID && (turnedOn || turnedOff)) {
        UpdateProxySettingsButton(turnedOn ? kTrue : kFalse);
    } else if (widget == kQLUIPrefsChangeStatusWidgetID && (turnedOn || turnedOff)) {
        UpdateChangeStatusDropDown(turnedOn ? kTrue : kFalse);
    } else if (turnedOn) {
        if (widget == kQLUIPrefsBrowseButtonWidgetID) BrowseForExportPath();
        else if (widget == kQLUIPrefsFTPSettingsButtonWidgetID) ShowFTPSettingsDialog();
        else if (widget == kQLUIPrefsProxySettingsButtonWidgetID) ShowProxySettingsDialog();
        else if (widget == kQLUIPrefsApplyRefreshButtonWidgetID) ApplyAndRefresh();
    }
}

void QLUIPrefsDlgObserver::UpdateProxySettingsButton(bool16 selected) {
    auto* panel = Sibling<IPanelControlData>();
    // Searched at any depth because the button sits inside the lower group; a missing panel or
    // button does nothing.
    if (IControlView* button = panel ? panel->FindWidget(kQLUIPrefsProxySettingsButtonWidgetID,
                                                         IPanelControlData::kSearchAllDepth)
                                     : nullptr)
        button->Enable(selected);
}

void QLUIPrefsDlgObserver::UpdateChangeStatusDropDown(bool16 selected) {
    auto* panel = Sibling<IPanelControlData>();
    if (IControlView* list =
            panel ? panel->FindWidget(kQLUIPrefsStatusOnOpenWidgetID, IPanelControlData::kSearchAllDepth) : nullptr)
        list->Enable(selected);
}

// Each switch loads the stored value of the new target: what was typed for
// another target is not kept.
void QLUIPrefsDlgObserver::UpdateSendToDetails() {
    auto* panel = Sibling<IPanelControlData>();
    InterfacePtr<IDropDownListController> target(
        panel ? panel->FindWidget(kQLUIPrefsSendToDropDownWidgetID, IPanelControlData::kSearchAllDepth) : nullptr,
        UseDefaultIID());
    if (!target) return;
    const int32 index = target->GetSelected();
    InterfacePtr<IQLSettings> settings = QLPrefsUtils::QuerySettings();
    InterfacePtr<ITextControlData> path(
        panel->FindWidget(kQLUIPrefsPathWidgetID, IPanelControlData::kSearchAllDepth), UseDefaultIID());
    if (settings && path) {
        if (index == QLPrefsPanelLayout::kFolder) path->SetString(settings->GetFolderPath(), kTrue, kFalse);
        if (index == QLPrefsPanelLayout::kIDServer) path->SetString(settings->GetIDServerPath(), kTrue, kFalse);
        if (index == QLPrefsPanelLayout::kFTPServer) path->SetString(settings->GetFTPHost(), kTrue, kFalse);
    }
    // Runs even when the settings or the path box are missing, or nothing is selected, so the
    // layout always follows the drop-down.
    QLPrefsPanelLayout::ShowTargetWidgets(panel, index);
    QLPrefsPanelLayout::Arrange(panel, index == QLPrefsPanelLayout::kQuillon ? kTrue : kFalse);
    // Marks the panel for redraw after its widgets moved or changed visibility.
    if (auto* view = Sibling<IControlView>()) view->Invalidate();
}

void QLUIPrefsDlgObserver::BrowseForExportPath() {
    SDKFolderChooser chooser;
    chooser.SetTitle(PMString("0x6c2d1kQLUIChoosePdfExportPath"));
    chooser.ShowDialog();
    // A cancelled chooser leaves the path box as it was.
    if (!chooser.IsChosen()) return;
    auto* panel = Sibling<IPanelControlData>();
    InterfacePtr<ITextControlData> path(
        panel ? panel->FindWidget(kQLUIPrefsPathWidgetID, IPanelControlData::kSearchAllDepth) : nullptr,
        UseDefaultIID());
    if (path) path->SetString(chooser.GetPath(), kTrue, kTrue);
}

// Both settings dialogs are views registered in QLUIPrefsResources and opened by their resource
// ID.
void QLUIPrefsDlgObserver::ShowFTPSettingsDialog() { QLPrefsUtils::OpenSettingsDialog(kQLUIFTPDialogRsrcID); }

void QLUIPrefsDlgObserver::ShowProxySettingsDialog() { QLPrefsUtils::OpenSettingsDialog(kQLUIProxyDialogRsrcID); }

// The panel's own check and store, while the dialog stays open; then the
// projects panel is refreshed with the new settings.
void QLUIPrefsDlgObserver::ApplyAndRefresh() {
    auto* controller = Sibling<IDialogController>();
    if (!controller) return;
    InterfacePtr<IActiveContext> context(UIServices::QueryActiveContext());
    // Applies the same checks as OK. A refusal selects the named widget, when the controller is a
    // CDialogController, and stores nothing.
    const WidgetID refused = controller->ValidateDialogFields(context.get());
    if (!(refused == kDefaultWidgetId)) {
        if (auto* base = dynamic_cast<CDialogController*>(controller)) base->SelectDialogWidget(refused);
        return;
    }
    controller->ApplyDialogFields(context.get(), kQLUIPrefsApplyRefreshButtonWidgetID);
    // Reloads every field from the settings just stored, which also refills both status lists from
    // the projects document; skipped when there is no active context.
    if (context) controller->InitializeDialogFields(context.get());
    // Forces the refresh even when the login and URL are unchanged, then redraws the projects
    // panel.
    g_ForceRefresh = kTrue;
    QLPanelUtils::RefreshPanel();
}
