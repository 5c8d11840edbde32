/*
 * Copies the three values from the command's sibling IQLDocumentData onto each item and marks that
 * document modified; a failing item sets kFailure, yet the loop goes on to the rest.
 */
#include "store/QLSetDocumentDataCmd.h"

#include "host/sdk/IDocument.h"
#include "host/sdk/InterfacePtr.h"
#include "store/QLCommandTargets.h"
#include "store/api/IQLDocumentData.h"

ErrorCode QLSetDocumentDataCmd::Do() {
    const auto* data = Sibling<IQLDocumentData>();
    const K2Vector<UIDRef> targets = QLCommandTargets::Items(GetItemList());
    // Uses Items, not Workspaces, so there is no session fallback and an empty list fails.
    if (!data || targets.empty()) return kFailure;
    ErrorCode result = kSuccess;
    for (const UIDRef& ref : targets) {
        InterfacePtr<IQLDocumentData> doc(ref, UseDefaultIID());
        if (!doc) {
            result = kFailure;
            continue;
        }
        doc->SetProjectID(data->GetProjectID());
        doc->SetStatusID(data->GetStatusID());
        doc->SetDocumentName(data->GetDocumentName());
        // The link is part of the document: it now has changes to save.
        InterfacePtr<IDocument> document(ref, UseDefaultIID());
        if (document) document->SetModified(kTrue);
    }
    return result;
}
