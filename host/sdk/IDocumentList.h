#pragma once
// The documents open in the session, on the session boss (kSessionBoss):
//
//   InterfacePtr<IDocumentList> docs(GetExecutionContextSession(), UseDefaultIID());
//
// Documents are listed in the order they were opened or made. The front
// document is the one whose window is in front: making or opening a document
// brings it to the front; when the front document closes, the remaining one
// that was in front most recently comes to the front. The active context's
// document is the front document. Implemented by the host. Main thread only.
#include "host/sdk/IPMUnknown.h"
#include "host/sdk/UIDRef.h"

class IDocumentList : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(24);

    virtual int32 GetDocCount() const = 0;
    // The document at `index` in opening order; UIDRef::gNull out of range.
    virtual UIDRef GetNthDoc(int32 index) const = 0;
    // UIDRef::gNull when no document is open.
    virtual UIDRef GetFrontDocument() const = 0;
    virtual UIDRef GetActiveDocument() const = 0;
    // Brings an open document to the front (signalling the change when it was
    // not in front already); false for a document that is not open.
    virtual bool16 SetFrontDocument(const UIDRef& doc) = 0;
};
