/*
 * Asks the session's document list for its front document. It hands back UIDRef::gNull when the
 * session has no list, so callers test a single value either way.
 */
#include "quillonui/activity/QLFrontDocument.h"

#include "host/sdk/IDocumentList.h"
#include "host/sdk/ISession.h"
#include "host/sdk/InterfacePtr.h"

UIDRef QLFrontDocument() {
    InterfacePtr<IDocumentList> documents(GetExecutionContextSession(), UseDefaultIID());
    return documents ? documents->GetFrontDocument() : UIDRef::gNull;
}
