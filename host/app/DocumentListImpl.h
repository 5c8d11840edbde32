#pragma once
// IDocumentList on the session: the document manager the host application
// hands in (Serve); without one there are no documents. Main thread only.
#include "host/sdk/IDocumentList.h"
#include "host/sdk/ObjectModel.h"

class DocumentManager;

class DocumentListImpl : public CPMUnknown<IDocumentList> {
public:
    explicit DocumentListImpl(Boss* boss) : CPMUnknown<IDocumentList>(boss) {}

    // The documents every session's IDocumentList answers for; null for none
    // (DocumentClasses::Serve).
    static void Serve(DocumentManager* documents);

    // IDocumentList
    int32 GetDocCount() const override;
    UIDRef GetNthDoc(int32 index) const override;
    UIDRef GetFrontDocument() const override;
    UIDRef GetActiveDocument() const override { return GetFrontDocument(); }
    bool16 SetFrontDocument(const UIDRef& doc) override;
};
