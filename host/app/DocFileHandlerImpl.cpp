/*
 * Answers the session's IDocFileHandler calls by forwarding them to the DocumentManager set
 * through Serve, which is held in an atomic pointer. With none set, queries answer kFalse and
 * operations answer kFailure.
 */
#include "host/app/DocFileHandlerImpl.h"

#include <atomic>

#include "host/app/DocumentManager.h"
#include "host/sdk/CAlert.h"
#include "host/sdk/IDocument.h"
#include "host/sdk/InterfacePtr.h"

namespace {
std::atomic<DocumentManager*> gDocuments{nullptr};
DocumentManager* Manager() { return gDocuments.load(); }
}  // namespace

void DocFileHandlerImpl::Serve(DocumentManager* documents) { gDocuments.store(documents); }

bool16 DocFileHandlerImpl::CanSave(const UIDRef& ref) const {
    // Saving is offered only for an open document that is modified or has never been saved.
    if (!Manager() || !Manager()->IsOpen(ref)) return kFalse;
    InterfacePtr<IDocument> doc(ref, UseDefaultIID());
    return doc && (doc->IsModified() || !doc->IsSaved()) ? kTrue : kFalse;
}

ErrorCode DocFileHandlerImpl::Save(const UIDRef& doc, int32 uiFlags) {
    return Manager() ? Manager()->Save(doc, uiFlags).code : kFailure;
}

ErrorCode DocFileHandlerImpl::SaveAs(const UIDRef& doc, const IDFile& file, int32 uiFlags) {
    return Manager() ? Manager()->SaveAs(doc, file, uiFlags).code : kFailure;
}

ErrorCode DocFileHandlerImpl::Open(const IDFile& file, int32 uiFlags, UIDRef* opened) {
    if (!Manager()) return kFailure;
    const DocumentManager::Result r = Manager()->Open(file);
    // The alert shows only on kFailure when the UI is not suppressed; the message is the manager's
    // own text, so it is marked not to be translated.
    if (r.code == kFailure && uiFlags != kSuppressUI) {
        PMString message(r.message);
        message.SetTranslatable(false);
        CAlert::ErrorAlert(message);
    }
    // opened gets the document only for a successful result, and UIDRef::gNull otherwise.
    if (opened) *opened = r.ok() ? r.doc : UIDRef::gNull;
    return r.code;
}

bool16 DocFileHandlerImpl::CanClose(const UIDRef& doc) const {
    return Manager() && Manager()->IsOpen(doc) ? kTrue : kFalse;
}

ErrorCode DocFileHandlerImpl::Close(const UIDRef& doc, int32 uiFlags, bool16 allowCancel) {
    return Manager() ? Manager()->Close(doc, uiFlags, allowCancel != kFalse).code : kFailure;
}
