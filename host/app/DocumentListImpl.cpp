/*
 * Answers the session's IDocumentList by forwarding to the DocumentManager set through Serve. With
 * none set there are no documents: the count is 0, lookups give UIDRef::gNull and SetFrontDocument
 * gives kFalse.
 */
#include "host/app/DocumentListImpl.h"

#include <atomic>

#include "host/app/DocumentManager.h"

namespace {
std::atomic<DocumentManager*> gDocuments{nullptr};
DocumentManager* Manager() { return gDocuments.load(); }
}  // namespace

void DocumentListImpl::Serve(DocumentManager* documents) { gDocuments.store(documents); }

int32 DocumentListImpl::GetDocCount() const { return Manager() ? Manager()->GetDocCount() : 0; }

UIDRef DocumentListImpl::GetNthDoc(int32 index) const {
    return Manager() ? Manager()->GetNthDoc(index) : UIDRef::gNull;
}

UIDRef DocumentListImpl::GetFrontDocument() const {
    return Manager() ? Manager()->GetFrontDocument() : UIDRef::gNull;
}

bool16 DocumentListImpl::SetFrontDocument(const UIDRef& doc) {
    return Manager() && Manager()->SetFront(doc) ? kTrue : kFalse;
}
