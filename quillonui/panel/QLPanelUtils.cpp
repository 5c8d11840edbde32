#include "quillonui/panel/QLPanelUtils.h"

#include <optional>
#include <vector>

#include "host/sdk/CAlert.h"
#include "host/sdk/DocumentCommands.h"
#include "host/sdk/ErrorUtils.h"
#include "host/sdk/IActiveContext.h"
#include "host/sdk/IControlView.h"
#include "host/sdk/IDialog.h"
#include "host/sdk/IDialogMgr.h"
#include "host/sdk/IDocument.h"
#include "host/sdk/IDocumentList.h"
#include "host/sdk/IPanelControlData.h"
#include "host/sdk/ISession.h"
#include "host/sdk/ITreeViewController.h"
#include "host/sdk/ITreeViewMgr.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/NodeIDUtils.h"
#include "host/sdk/PalettePanelUtils.h"
#include "host/sdk/SDKFileSaveChooser.h"
#include "host/sdk/UIServices.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"
#include "quillonui/QLPanel/QLPanelNodeID.h"
#include "quillonui/QLPanel/QLStatusChoice.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/common/QLTextUtils.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/common/QLUIPlugInID.h"
#include "quillonui/net/QLConnection.h"
#include "quillonui/panel/IQLPanelDataModel.h"
#include "quillonui/settings/QLServerSettings.h"
#include "quillonui/xml/QLProjectsFileReader.h"
#include "store/api/IQLDocumentData.h"

// The Projects panel's functions: reaching the panel and its tree, refresh,
// button states, revealing a project, the ways a send starts; and the status
// id text that the send and the status question on opening share.
int32 QLPanelUtils::panelsMade = 0;
uint32 QLPanelUtils::panelChanges = 0;

namespace {

// The Projects panel's tree view, or null.
InterfacePtr<IControlView> TreeView() {
    return InterfacePtr<IControlView>(QLPanelUtils::GetWidgetOnPanel(kQLUIPanelWidgetID, kQLUIPanelTreeViewWidgetID));
}

// The Projects panel's widgets found so far, each with a reference, while
// one panel is made: its widgets stay on it for as long as it lives, so a
// widget found once is the one every later search would find. The idle
// tasks look the buttons, the tree and the progress bar up every 10 ms; the
// cache spares them the search through the panel. Emptied when the panel
// goes (ForgetPanelWidgets). Main thread only.
struct FoundWidget {
    WidgetID id;
    IControlView* view;  // holds a reference
};
std::vector<FoundWidget> gFoundWidgets;

// The remembered tree view's controller and model (interfaces of the tree
// view's boss, which the remembered view keeps), or null.
ITreeViewController* gTreeController = nullptr;
IQLPanelDataModel* gTreeModel = nullptr;

bool PanelWidgetsRemembered(WidgetID panelWidgetID) {
    return panelWidgetID == kQLUIPanelWidgetID && QLPanelUtils::panelsMade == 1;
}

// The model's record of the selected tree node (the first selected one), not
// copied; null when no plug-in node is selected. Valid until the next
// rebuild of the tree.
const QLPanelNodeData* SelectedRecord() {
    ITreeViewController* controller = nullptr;
    IQLPanelDataModel* model = nullptr;
    InterfacePtr<ITreeViewController> queriedController;
    InterfacePtr<IQLPanelDataModel> queriedModel;
    if (gTreeController && PanelWidgetsRemembered(kQLUIPanelWidgetID)) {
        controller = gTreeController;
        model = gTreeModel;
    } else {
        InterfacePtr<IControlView> tree = TreeView();
        queriedController = InterfacePtr<ITreeViewController>(tree, UseDefaultIID());
        queriedModel = InterfacePtr<IQLPanelDataModel>(tree, UseDefaultIID());
        controller = queriedController.get();
        model = queriedModel.get();
        if (!controller || !model) return nullptr;
        // The view is remembered now (it was found while one panel is made):
        // its boss stays, and with it these interfaces.
        if (PanelWidgetsRemembered(kQLUIPanelWidgetID)) {
            gTreeController = controller;
            gTreeModel = model;
        }
    }
    // Kept for its room: the idle tasks ask every 10 ms.
    static std::vector<NodeID> selected;
    selected.clear();
    controller->GetSelectedItems(selected);
    if (selected.empty()) return nullptr;
    const NodeID& first = selected.front();
    const QLPanelNodeData* record = nullptr;
    if (first && first->GetNodeType() == kQLUINodeIDNodeType)
        record = model->GetNode(static_cast<const QLPanelNodeID*>(first.get())->GetNodeNumber());
    selected.clear();
    return record;
}

UIDRef FrontDocument() {
    InterfacePtr<IDocumentList> documents(GetExecutionContextSession(), UseDefaultIID());
    return documents ? documents->GetFrontDocument() : UIDRef::gNull;
}

// The question before a send saves the document; true for "Yes".
bool AskToSave() {
    return CAlert::ModalAlert(
               QLTextUtils::Literal("Before sending to Quillon, you need to save your document. Do you want to "
                                    "save and continue sending to Quillon?"),
               QLTextUtils::Literal("Yes"), QLTextUtils::Literal("No"), PMString(), CAlert::kOKButton,
               CAlert::eQuestionIcon) == CAlert::kOKButton;
}

// Makes one of the plug-in's dialogs from its resource as a movable modal
// dialog and opens it.
void OpenDialog(RsrcID resource) {
    InterfacePtr<IDialogMgr> dialogs(UIServices::QueryDialogMgr());
    if (!dialogs) return;
    InterfacePtr<IDialog> dialog(
        dialogs->CreateNewDialog(RsrcSpec{QLUIPlugInID(), resource}, IDialog::kMovableModal));
    if (dialog) dialog->Open();
}

}  // namespace

IControlView* QLPanelUtils::GetWidgetOnPanel(WidgetID panelWidgetID, WidgetID widgetID) {
    const bool cached = PanelWidgetsRemembered(panelWidgetID);
    if (cached) {
        for (const FoundWidget& found : gFoundWidgets) {
            if (found.id == widgetID) {
                found.view->AddRef();
                return found.view;
            }
        }
    }
    InterfacePtr<IControlView> panel(PalettePanelUtils::QueryPanelByWidgetID(panelWidgetID));
    InterfacePtr<IPanelControlData> widgets(panel, UseDefaultIID());
    IControlView* widget = widgets ? widgets->FindWidget(widgetID, IPanelControlData::kSearchAllDepth) : nullptr;
    if (!widget) return nullptr;
    widget->AddRef();
    if (cached) {
        widget->AddRef();
        gFoundWidgets.push_back(FoundWidget{widgetID, widget});
    }
    return widget;
}

void QLPanelUtils::ForgetPanelWidgets() {
    ++panelChanges;
    gTreeController = nullptr;
    gTreeModel = nullptr;
    std::vector<FoundWidget> gone;
    gone.swap(gFoundWidgets);
    for (const FoundWidget& found : gone) found.view->Release();
}

bool16 QLPanelUtils::GetNodeData(QLPanelNodeData& record) {
    const QLPanelNodeData* selected = SelectedRecord();
    if (!selected) return kFalse;
    record = *selected;
    return kTrue;
}

PMString QLPanelUtils::GetProjectNameFromDocument(IDocument* document) {
    PMString name;
    if (!document) return name;
    InterfacePtr<IQLDocumentData> data(document, UseDefaultIID());
    if (!data || data->GetProjectID() == -1) return name;
    const int32 project = data->GetProjectID();
    InterfacePtr<IQLPanelDataModel> model(TreeView(), UseDefaultIID());
    if (!model || !model->IsValidProjectID(project)) return name;
    if (const QLPanelNodeData* record = model->GetNodeByXMLID(project)) name = record->GetNodeName();
    return name;
}

void QLPanelUtils::RefreshPanel() {
    const std::optional<QLServerSettings> server = QLServerSettings::ReadWorkspace();
    if (!server) return;
    {
        // Whatever the download gives, the tree is rebuilt from the cached
        // document there is.
        int16 authenticated = 0;
        QLConnection connection;
        connection.GetProjectsData(*server, authenticated);
    }
    InterfacePtr<IControlView> tree = TreeView();
    InterfacePtr<IQLPanelDataModel> model(tree, UseDefaultIID());
    if (!tree || !model) return;
    model->Rebuild();
    if (InterfacePtr<ITreeViewMgr> rows(tree, UseDefaultIID()); rows) {
        rows->ClearTree();
        rows->ChangeRoot();
    }
    UpdateQLPanelBtnStates();
}

void QLPanelUtils::UpdateQLPanelBtnStates() {
    InterfacePtr<IControlView> upload(GetWidgetOnPanel(kQLUIPanelWidgetID, kQLUIUploadButtonWidgetID));
    InterfacePtr<IControlView> link(GetWidgetOnPanel(kQLUIPanelWidgetID, kQLUILinkButtonWidgetID));
    InterfacePtr<IControlView> log(GetWidgetOnPanel(kQLUIPanelWidgetID, kQLUIGenerateLogButtonWidgetID));
    if (!upload || !link || !log) return;

    // Runs on every selection change and from idle tasks: the record is
    // looked at in place, never copied.
    const QLPanelNodeData* selected = SelectedRecord();
    if (!selected) {
        for (IControlView* button : {upload.get(), link.get(), log.get()})
            if (button->IsEnabled()) button->Disable(kTrue);
        return;
    }
    if (selected->IsProject()) {
        link->Enable(kTrue, kTrue);
        log->Enable(kTrue, kTrue);
    } else {
        link->Disable(kTrue);
        log->Disable(kTrue);
    }
    InterfacePtr<IDocumentList> documents(GetExecutionContextSession(), UseDefaultIID());
    if (documents && documents->GetDocCount() >= 1 && g_sendToAllowed.load())
        upload->Enable(kTrue, kTrue);
    else
        upload->Disable(kTrue);
}

void QLPanelUtils::ScrollToProject(int32 projectServerID) {
    InterfacePtr<IControlView> tree = TreeView();
    InterfacePtr<ITreeViewController> controller(tree, UseDefaultIID());
    InterfacePtr<ITreeViewMgr> rows(tree, UseDefaultIID());
    InterfacePtr<IQLPanelDataModel> model(tree, UseDefaultIID());
    if (!controller || !rows || !model) return;
    if (!model->IsValidProjectID(projectServerID)) return;
    const QLPanelNodeData* record = model->GetNodeByXMLID(projectServerID);
    if (!record) return;
    const NodeID node(new QLPanelNodeID(record->GetProjectID()));
    if (NodeIDUtils::Equal(node, kInvalidNodeID)) return;
    controller->DeselectAll(kTrue);
    if (controller->Select(node, kTrue) == ITreeViewController::kSelectSucceeded)
        rows->ScrollToNode(node, ITreeViewMgr::kScrollIntoView);
}

bool16 QLPanelUtils::SaveDocument() {
    InterfacePtr<IActiveContext> context(UIServices::QueryActiveContext());
    IDocument* document = context ? context->GetContextDocument() : nullptr;
    if (!document) return kFalse;
    const UIDRef doc = ::GetUIDRef(document);

    if (!document->IsSaved()) {
        if (!AskToSave()) return kFalse;
        SDKFileSaveChooser chooser;
        chooser.SetFilename(document->GetName());
        chooser.ShowDialog();
        if (!chooser.IsChosen()) return kFalse;
        DocumentCommands::SaveAs(doc, chooser.GetIDFile(), kFullUI);
        return ErrorUtils::PMGetGlobalErrorCode() == kSuccess ? kTrue : kFalse;
    }
    if (!document->IsModified()) return kTrue;
    if (!AskToSave()) return kFalse;
    DocumentCommands::Save(doc, kFullUI);
    return ErrorUtils::PMGetGlobalErrorCode() == kSuccess ? kTrue : kFalse;
}

void QLPanelUtils::ShowUploadDialog() {
    if (SaveDocument()) OpenDialog(kQLUISendDialogRsrcID);
}

void QLPanelUtils::ShowNewProjectDialog() { OpenDialog(kQLUINewProjectDialogRsrcID); }

void QLPanelUtils::ShowProjectDialog() { OpenDialog(kQLUIProjectDialogRsrcID); }

void QLPanelUtils::HandleUploadButton() {
    const QLPanelNodeData* selected = SelectedRecord();
    if (!selected) return;
    if (selected->IsProject()) {
        ShowUploadDialog();
        return;
    }
    int16 allowed = 0;
    QLProjectsFileReader::GetCreateProjects(allowed);
    if (allowed == 0) {
        CAlert::InformationAlert(
            QLTextUtils::Literal("You are not allowed to create new projects, please select an existing project."));
        return;
    }
    InterfacePtr<IDocument> document(FrontDocument(), UseDefaultIID());
    if (!document) return;
    if (GetProjectNameFromDocument(document).IsEmpty())
        ShowNewProjectDialog();
    else
        ShowProjectDialog();
}

PMString QLPanelUtils::DefaultStatusID(IDocument* document, const PMString& statusName,
                                       const QLPanelNodeData* project) {
    if (project) {
        if (const auto status = QLStatusChoice::DefaultStatus(*project, statusName))
            return QLStatusChoice::IDText(*status);
    }
    InterfacePtr<IQLDocumentData> data(document, UseDefaultIID());
    InterfacePtr<IQLPanelDataModel> model(TreeView(), UseDefaultIID());
    if (data && model && model->IsValidProjectID(data->GetProjectID())) {
        if (const QLPanelNodeData* project = model->GetNodeByXMLID(data->GetProjectID()))
            if (const auto status = QLStatusChoice::DefaultStatus(*project, statusName))
                return QLStatusChoice::IDText(*status);
    }
    K2Vector<StatusCodeInfo> codes;
    QLProjectsFileReader::GetStatusCodesInfo(codes);
    return MatchingStatusID(codes, statusName);
}

PMString QLPanelUtils::MatchingStatusID(const K2Vector<StatusCodeInfo>& codes, const PMString& statusName) {
    // Several codes may share a name; their ids written one after the other
    // would name another status ("2" and "5" give "25"), so the first code in
    // document order is the one meant.
    PMString id;
    id.SetTranslatable(false);
    for (const StatusCodeInfo& code : codes) {
        if (code.name == statusName) {
            id.AppendNumber(code.id);
            break;
        }
    }
    return id;
}
