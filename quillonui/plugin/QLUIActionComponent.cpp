#include "host/sdk/CActionComponent.h"
#include "host/sdk/CAlert.h"
#include "host/sdk/DocumentCommands.h"
#include "host/sdk/FileUtils.h"
#include "host/sdk/IActionStateList.h"
#include "host/sdk/IActiveContext.h"
#include "host/sdk/IDialog.h"
#include "host/sdk/IDialogMgr.h"
#include "host/sdk/ISelectableDialogSwitcher.h"
#include "host/sdk/ISession.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/UIFlags.h"
#include "host/sdk/UIServices.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/common/QLTextUtils.h"
#include "quillonui/common/QLUIFactoryList.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "quillonui/outbox/QLOutbox.h"
#include "quillonui/prefs/QLPrefsUtils.h"
#include "quillonui/send/QLUploadWorker.h"
#include "store/api/IQLDocumentMenuMap.h"

// The plug-in's menu actions: About, Upload, Cancel Upload, Retry Failed Sends, Preferences, the group overview
// of the selected group, and the entries of the document popup menu, which
// open a document sent to the project.
class QLUIActionComponent : public CActionComponent {
public:
    explicit QLUIActionComponent(Boss* boss) : CActionComponent(boss) {}

    void DoAction(IActiveContext* context, ActionID actionID, const PMPoint& point, IPMUnknown* widget) override;
    void UpdateActionStates(IActiveContext* context, IActionStateList* list, const PMPoint& point,
                            IPMUnknown* widget) override;

private:
    // Opens the host's Preferences dialog on the plug-in's panel; nothing
    // when the dialog or the plug-in's panel is missing.
    void ShowPrefsDialog();
    // Opens the document that the popup menu's entry stands for.
    void DoHandleDynamicAction(IActiveContext* context, ActionID actionID);
};

QLUI_DEFINE_FACTORY(QLUIActionComponent, kQLUIActionComponentImpl);

void QLUIActionComponent::DoAction(IActiveContext* context, ActionID actionID, const PMPoint&, IPMUnknown*) {
    if (actionID == kQLUIAboutActionID || actionID == kQLUIPanelAboutActionID) {
        // The translated text, then the version as it is.
        PMString message("0x6c2d1kQLUIAboutBoxStringKey");
        message.Translate();
        message.Append(" Version " QL_VERSION);
        message.SetTranslatable(false);
        CAlert::ModalAlert(message, QLTextUtils::Literal("OK"), PMString(), PMString(), CAlert::kOKButton,
                           CAlert::eStopIcon);
    } else if (actionID == kQLUIUploadActionID) {
        QLPanelUtils::HandleUploadButton();
    } else if (actionID == kQLUICancelUploadActionID) {
        QLUploadWorker::Cancel();
    } else if (actionID == kQLUIPrefsActionID) {
        ShowPrefsDialog();
    } else if (actionID == kQLUIRetryFailedSendsActionID) {
        QLOutbox::RetryAll();
    } else if (actionID == kQLUIGroupOverviewActionID) {
        QLPanelNodeData node;
        if (QLPanelUtils::GetNodeData(node) && !node.IsProject()) {
            QLPanelUtils::ShowGroupOverviewPanel();
            QLPanelUtils::AddGroupOverviewEventListeners();
            QLPanelUtils::SetGroupOverviewAddress(node.GetProjectXMLID());
            QLPanelUtils::DispatchGroupOverviewAddress();
        }
    } else {
        DoHandleDynamicAction(context, actionID);
    }
}

void QLUIActionComponent::UpdateActionStates(IActiveContext* context, IActionStateList* list, const PMPoint& point,
                                             IPMUnknown*) {
    if (!context || !list) return;
    // A menu opened at the mouse (a context menu) needs a selected node.
    bool selection = true;
    if (!(point == PMPoint())) {
        QLPanelNodeData node;
        selection = QLPanelUtils::GetNodeData(node) != kFalse;
    }
    for (int32 n = 0; n < list->Length(); ++n) {
        int16 state = IActionStateList::kEnabledAction;
        if (list->GetNthAction(n) == kQLUICancelUploadActionID)
            // Whatever the selection or document: only whether an upload runs.
            state = QLUploadWorker::IsRunning() ? IActionStateList::kEnabledAction
                                                : IActionStateList::kDisabled_Unselected;
        else if (!selection)
            state = IActionStateList::kDisabled_Unselected;
        else if (list->GetNthAction(n) == kQLUIUploadActionID && !(context->GetContextDocument() && g_sendToAllowed.load()))
            state = IActionStateList::kDisabled_Unselected;
        else if (list->GetNthAction(n) == kQLUIRetryFailedSendsActionID &&
                 (QLOutbox::UploadRunning() || !QLOutbox::HasEntries()))
            state = IActionStateList::kDisabled_Unselected;
        list->SetNthActionState(n, state);
    }
}

void QLUIActionComponent::ShowPrefsDialog() { QLPrefsUtils::ShowPrefsDialog(); }

void QLUIActionComponent::DoHandleDynamicAction(IActiveContext*, ActionID actionID) {
    ISession* session = GetExecutionContextSession();
    if (!session) return;
    InterfacePtr<IWorkspace> workspace(session->QueryWorkspace());
    InterfacePtr<IQLDocumentMenuMap> map(workspace, UseDefaultIID());
    if (!map) return;
    const PMString path = map->GetPath(actionID);
    const IDFile file = FileUtils::PMStringToIDFile(path);
    if (!path.IsEmpty() && FileUtils::DoesFileExist(file)) {
        DocumentCommands::Open(file, kFullUI);
        return;
    }
    CAlert::InformationAlert(QLTextUtils::Literal("Document doesn't exists"));
}
