#pragma once
// IDocumentList on the session: the host application's DocumentManager.
#include "host/sdk/IDocumentList.h"
#include "host/sdk/ObjectModel.h"

class DocumentListImpl : public CPMUnknown<IDocumentList> {
public:
    explicit DocumentListImpl(Boss* boss) : CPMUnknown<IDocumentList>(boss) {}

    // IDocumentList
    int32 GetDocCount() const override;
    UIDRef GetNthDoc(int32 index) const override;
    UIDRef GetFrontDocument() const override;
    UIDRef GetActiveDocument() const override { return GetFrontDocument(); }
    bool16 SetFrontDocument(const UIDRef& doc) override;
};
