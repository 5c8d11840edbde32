/*
 * Finds the context document through the IDocumentList on the execution session and answers null
 * when the session has none.
 */
#include "host/app/ActiveContext.h"

#include "host/sdk/IDocument.h"
#include "host/sdk/IDocumentList.h"
#include "host/sdk/ISession.h"
#include "host/sdk/InterfacePtr.h"

IDocument* ActiveContext::GetContextDocument() const {
    InterfacePtr<IDocumentList> documents(GetExecutionContextSession(), UseDefaultIID());
    if (!documents) return nullptr;
    // The returned pointer carries no reference, because the InterfacePtr releases its own when
    // the function returns.
    InterfacePtr<IDocument> document(documents->GetActiveDocument(), UseDefaultIID());
    // The document's database keeps it while it is open.
    return document.get();
}
