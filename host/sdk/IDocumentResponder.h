#pragma once
// A receiver of the host's document signals (see DocumentSignals). Called on
// the main thread, while the host is in the middle of the operation: the
// responder may read the document and run document commands on it.
#include "host/sdk/HostTypes.h"
#include "host/sdk/UIDRef.h"

// The document signals. The six a plug-in's document responder serves carry
// the host's service IDs; the save signals are numbered by this host.
enum class DocumentSignal : int32 {
    kAfterNewDoc = 3596,          // a document was made and is in the document list
    kDuringOpenDoc = 3598,        // a document's file was read; it is not in the list yet
    kAfterOpenDoc = 3599,         // an opened document is in the document list
    kBeforeCloseDoc = 3609,       // the document is about to close (the user did not cancel)
    kAfterCloseDoc = 3610,        // the document has left the list; its UIDRef is an identity only
    kFrontDocChanged = 90882,     // the document came to the front
    kBeforeSaveDoc = 0x10001,     // the document is about to be written to its (new) file
    kAfterSaveDoc = 0x10002,      // the document was written; it has its file and no unsaved changes
};

class IDocumentResponder {
public:
    virtual ~IDocumentResponder() = default;
    virtual void Respond(DocumentSignal signal, const UIDRef& doc) = 0;
};
