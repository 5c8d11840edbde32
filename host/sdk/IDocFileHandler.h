#pragma once
// Opening, saving and closing documents, on the session boss (kSessionBoss).
// Implemented by the host. Main thread only. `uiFlags` is one of kSuppressUI,
// kMinimalUI and kFullUI (host/sdk/UIFlags.h).
//
// Results are kSuccess, kCancel (the user cancelled) or kFailure. A failed
// save leaves the document, its file and its modified state as they were.
#include "host/sdk/IDFile.h"
#include "host/sdk/IPMUnknown.h"
#include "host/sdk/UIDRef.h"
#include "host/sdk/UIFlags.h"

class IDocFileHandler : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(25);

    // True for an open document that has unsaved changes or no file yet.
    virtual bool16 CanSave(const UIDRef& doc) const = 0;
    // Saves the document to its file. A document without a file asks for one
    // with SDKFileSaveChooser under kFullUI (kCancel when none is chosen) and
    // fails otherwise.
    virtual ErrorCode Save(const UIDRef& doc, int32 uiFlags) = 0;
    // Saves the document to `file`, which becomes its file and gives it its name.
    virtual ErrorCode SaveAs(const UIDRef& doc, const IDFile& file, int32 uiFlags) = 0;

    // Opens the document file and brings it to the front with the data it
    // keeps (its link to the server among them); a file that is already open
    // only comes to the front. A file that is missing or not a document
    // fails, with an error alert naming it unless `uiFlags` is kSuppressUI.
    // `opened` (when given) receives the document.
    virtual ErrorCode Open(const IDFile& file, int32 uiFlags, UIDRef* opened = nullptr) = 0;

    // True for an open document.
    virtual bool16 CanClose(const UIDRef& doc) const = 0;
    // Closes the document. Under kFullUI a document with unsaved changes first
    // asks whether to save them ("Save", "Don't Save" and, when
    // `allowCancel`, "Cancel"); a failed or cancelled save keeps the document
    // open. Without kFullUI unsaved changes are dropped.
    virtual ErrorCode Close(const UIDRef& doc, int32 uiFlags, bool16 allowCancel) = 0;
};
