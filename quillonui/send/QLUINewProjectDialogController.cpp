#include <string>

#include "host/sdk/CAlert.h"
#include "host/sdk/CDialogController.h"
#include "host/sdk/IControlView.h"
#include "host/sdk/IDocument.h"
#include "host/sdk/IDocumentList.h"
#include "host/sdk/IPanelControlData.h"
#include "host/sdk/ISession.h"
#include "host/sdk/ITreeViewMgr.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/StandardWidgetIDs.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"
#include "quillonui/QLPanel/QLPanelNodeID.h"
#include "quillonui/common/QLTextUtils.h"
#include "quillonui/common/QLUIFactoryList.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/net/QLConnection.h"
#include "quillonui/panel/IQLPanelDataModel.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "quillonui/send/QLSendCheck.h"
#include "quillonui/settings/QLServerSettings.h"
#include "quillonui/settings/QLWorkspace.h"
#include "store/api/IQLSettings.h"

// The new-project dialog: creates a project in the selected group on the
// Quillon server, adds it to the panel's tree, selects it and goes on to the
// send dialog.
class QLUINewProjectDialogController : public CDialogController {
public:
    explicit QLUINewProjectDialogController(Boss* boss) : CDialogController(boss) {}

    void InitializeDialogFields(IActiveContext* context) override;
    WidgetID ValidateDialogFields(IActiveContext* context) override;
    void ApplyDialogFields(IActiveContext* context, const WidgetID& widgetID) override;

    // The front document's name up to its first ".indd", or "".
    void InitializeProjectName();
    // The front document's pages as the display form of its page-list text.
    void InitializeProjectPages();
};

QLUI_DEFINE_FACTORY(QLUINewProjectDialogController, kQLUINewProjectDialogControllerImpl);

namespace {

InterfacePtr<IDocument> FrontDocument() {
    InterfacePtr<IDocumentList> documents(GetExecutionContextSession(), UseDefaultIID());
    return InterfacePtr<IDocument>(documents ? documents->GetFrontDocument() : UIDRef::gNull, UseDefaultIID());
}

}  // namespace

void QLUINewProjectDialogController::InitializeDialogFields(IActiveContext* context) {
    CDialogController::InitializeDialogFields(context);
    InitializeProjectName();
    InitializeProjectPages();
}

void QLUINewProjectDialogController::InitializeProjectName() {
    std::string name;
    if (InterfacePtr<IDocument> document = FrontDocument()) {
        name = document->GetName().GetUTF8String();
        name = name.substr(0, name.find(".indd"));
    }
    SetTextControlData(kQLUIProjectNameBoxWidgetID, QLTextUtils::Literal(name), nullptr, kTrue, kTrue);
}

void QLUINewProjectDialogController::InitializeProjectPages() {
    PMString pages;
    if (InterfacePtr<IDocument> document = FrontDocument())
        pages = QLPanelUtils::GetPageNumberString(document, 0, PMString());
    pages.SetTranslatable(false);
    SetTextControlData(kQLUIProjectPagesTextWidgetID, pages, nullptr, kTrue, kTrue);
}

WidgetID QLUINewProjectDialogController::ValidateDialogFields(IActiveContext*) {
    if (GetTextControlData(kQLUIProjectNameBoxWidgetID).IsEmpty()) {
        CAlert::WarningAlert(QLTextUtils::Literal("Project Name cannot be empty"));
        return kQLUIProjectNameBoxWidgetID;
    }
    return kDefaultWidgetId;
}

void QLUINewProjectDialogController::ApplyDialogFields(IActiveContext*, const WidgetID&) {
    InterfacePtr<IQLSettings> settings = QLWorkspace::QuerySettings();
    InterfacePtr<IPanelControlData> fields(this, UseDefaultIID());
    InterfacePtr<IDocument> document = FrontDocument();
    if (!settings || !fields || !document) return;
    PMString projectName = GetTextControlData(kQLUIProjectNameBoxWidgetID);
    projectName.SetTranslatable(false);

    // The server gets the request form of all pages; the dialog's pages text
    // is for the user.
    const PMString pageNumbers = QLPanelUtils::GetPageNumberString(document, 1, PMString());

    QLPanelNodeData group;
    if (!QLPanelUtils::GetNodeData(group) || group.IsProject()) return;
    const int32 groupID = group.GetProjectXMLID();

    int32 newID = -1;
    {
        QLConnection connection;
        newID = connection.CreateNewProject(QLServerSettings::Read(*settings), groupID, pageNumbers, projectName);
    }
    // A refusal or a failed request has told the user already.
    if (newID == -1) return;

    InterfacePtr<IControlView> tree(QLPanelUtils::GetWidgetOnPanel(kQLUIPanelWidgetID, kQLUIPanelTreeViewWidgetID));
    InterfacePtr<IQLPanelDataModel> model(tree, UseDefaultIID());
    InterfacePtr<ITreeViewMgr> rows(tree, UseDefaultIID());
    if (!model || !rows) return;
    const QLPanelNodeData* groupNode = model->GetGroupNodeByXMLID(groupID);
    if (!groupNode) return;
    const int32 groupNodeNumber = groupNode->GetProjectID();
    model->AddNode(groupID, newID, projectName);
    if (!model->GetNodeByXMLID(newID)) return;
    rows->NodeChanged(NodeID(new QLPanelNodeID(groupNodeNumber)), kTrue);
    QLPanelUtils::ScrollToProject(newID);
    // The designer chose this project for the document on purpose: its link
    // to another project is not questioned again before the send.
    QLSendCheck::ChoseNewProject(newID);
    QLPanelUtils::ShowUploadDialog();
}
