/*
 * Finds a linked document that was opened under a file name other than the recorded one, alerts
 * the user, and unlinks it through a set-document-data command.
 */
#include "quillonui/docopen/QLCopyCheck.h"

#include "host/sdk/CAlert.h"
#include "host/sdk/CmdUtils.h"
#include "host/sdk/IDocument.h"
#include "host/sdk/InterfacePtr.h"
#include "quillonui/common/QLTextUtils.h"
#include "store/api/IQLDocumentData.h"

void QLCopyCheck::ValidateMetaData(const UIDRef& documentRef) {
    if (!documentRef.GetDataBase()) return;
    InterfacePtr<IDocument> document(documentRef, UseDefaultIID());
    if (!document) return;
    InterfacePtr<IQLDocumentData> data(document, UseDefaultIID());
    if (!data) return;
    // A project ID of -1 or an empty recorded name marks the document as unlinked, so there is
    // nothing to check.
    if (data->GetProjectID() == -1 || data->GetDocumentName().IsEmpty()) return;
    const IDFile file = document->GetFile();
    if (file.IsEmpty()) return;
    if (data->GetDocumentName() == file.GetFileName()) return;

    CAlert::InformationAlert(PMString("0x6c2d1kQLUICopiedDocAlert"));
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kQLSetDocumentDataCmdBoss));
    InterfacePtr<IQLDocumentData> unlink(command, UseDefaultIID());
    if (!command || !unlink) return;
    // These values are the unlinked state tested above, so the check does not fire again on the
    // next open.
    unlink->SetStatusID(-1);
    unlink->SetProjectID(-1);
    unlink->SetDocumentName(QLTextUtils::Literal(""));
    command->SetItemList(UIDList(documentRef));
    CmdUtils::ProcessCommand(command);
}
