#include "host/app/DocumentListImpl.h"

#include "host/app/HostApplication.h"

namespace {
DocumentManager* Manager() {
    HostApplication* host = HostApplication::Instance();
    return host ? &host->GetDocumentManager() : nullptr;
}
}  // namespace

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
