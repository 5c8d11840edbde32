#include "quillonui/docopen/QLStatusOnOpen.h"

#include <memory>

#include "host/sdk/CAlert.h"
#include "host/sdk/IDocument.h"
#include "host/sdk/ISession.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/K2Vector.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"
#include "quillonui/QLPanel/StatusCodeInfo.h"
#include "quillonui/common/QLTextUtils.h"
#include "quillonui/net/QLConnection.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "quillonui/settings/QLServerSettings.h"
#include "quillonui/settings/QLWorkspace.h"
#include "quillonui/xml/QLProjectsFileReader.h"
#include "store/api/IQLDocumentData.h"
#include "store/api/IQLSettings.h"

void QLStatusOnOpen::ChangeStatus(const UIDRef& documentRef) {
    InterfacePtr<IQLSettings> settings = QLWorkspace::QuerySettings();
    if (!settings || !settings->GetChangeStatusOnOpen()) return;

    if (!documentRef.GetDataBase()) return;
    InterfacePtr<IDocument> document(documentRef, UseDefaultIID());
    if (!document) return;
    InterfacePtr<IQLDocumentData> data(document, UseDefaultIID());
    if (!data || data->GetProjectID() == -1) return;
    const int32 projectID = data->GetProjectID();

    // The project's name as the projects tree shows it: from the panel's tree
    // when a panel has made one, else looked up in the cached projects
    // document (making the panel would download and build the whole tree to
    // learn one name).
    PMString projectName;
    std::unique_ptr<QLPanelNodeData> project;  // the cached document's record when no panel was made
    if (QLPanelUtils::IsPanelMade())
        projectName = QLPanelUtils::GetProjectNameFromDocument(document.get());
    else if ((project = QLProjectsFileReader::GetProject(projectID)))
        projectName = project->GetNodeName();
    if (projectName.IsEmpty()) return;
    const PMString displayPages = QLPanelUtils::GetPageNumberString(document.get(), 0, PMString(""));
    if (displayPages.IsEmpty()) return;

    const PMString statusName = settings->GetChangeStatusTo();
    // The code the send dialog would select at first for that name.
    const PMString statusID = QLPanelUtils::DefaultStatusID(document.get(), statusName, project.get());

    PMString question("Page ");
    question.Append(displayPages);
    question.Append(" in ");
    question.Append(projectName);
    question.Append(" will now change status to ");
    question.Append(statusName);
    question.Append(".");
    question.SetTranslatable(false);
    const int16 answer = CAlert::ModalAlert(question, QLTextUtils::Literal("OK"), QLTextUtils::Literal("Cancel"),
                                            QLTextUtils::Literal(""), CAlert::kCancelButton, CAlert::eQuestionIcon);
    if (answer != CAlert::kOKButton) return;

    const PMString requestPages = QLPanelUtils::GetPageNumberString(document.get(), 1, PMString(""));
    if (requestPages.IsEmpty()) return;
    QLConnection connection;
    connection.ChangeStatus(QLServerSettings::Read(*settings), projectID, requestPages, statusID);
}
