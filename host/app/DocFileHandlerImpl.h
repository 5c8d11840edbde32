#pragma once
// IDocFileHandler on the session: the document manager the host application
// hands in (Serve); without one there are no documents. Main thread only.
#include "host/sdk/IDocFileHandler.h"
#include "host/sdk/ObjectModel.h"

class DocumentManager;

class DocFileHandlerImpl : public CPMUnknown<IDocFileHandler> {
public:
    explicit DocFileHandlerImpl(Boss* boss) : CPMUnknown<IDocFileHandler>(boss) {}

    // The documents every session's IDocFileHandler answers for; null for none
    // (DocumentClasses::Serve).
    static void Serve(DocumentManager* documents);

    // IDocFileHandler
    bool16 CanSave(const UIDRef& doc) const override;
    ErrorCode Save(const UIDRef& doc, int32 uiFlags) override;
    ErrorCode SaveAs(const UIDRef& doc, const IDFile& file, int32 uiFlags) override;
    ErrorCode Open(const IDFile& file, int32 uiFlags, UIDRef* opened) override;
    bool16 CanClose(const UIDRef& doc) const override;
    ErrorCode Close(const UIDRef& doc, int32 uiFlags, bool16 allowCancel) override;
};
