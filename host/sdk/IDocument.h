#pragma once
// A layout document, on the root boss (kDocBoss) of the document's database;
// the document's identity is that boss's UIDRef. Implemented by the host.
// Main thread only.
//
// The document is modified when anything about it changed through the host's
// interfaces since it was made, opened or last saved; saving clears the mark.
#include "host/sdk/IDFile.h"
#include "host/sdk/IPMUnknown.h"
#include "host/sdk/PMString.h"

class IDocument : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(20);

    // The name shown for the document: its file's name once it has one
    // ("Book.indd"), else the name it was made with ("Untitled-1").
    virtual PMString GetName() const = 0;
    // The file the document was opened from or last saved to; empty while it
    // has never been saved.
    virtual IDFile GetFile() const = 0;
    bool16 IsSaved() const { return GetFile().IsEmpty() ? kFalse : kTrue; }

    virtual bool16 IsModified() const = 0;
    // Marks the document as having unsaved changes (kTrue) or none (kFalse).
    virtual void SetModified(bool16 modified) = 0;

    // Facing pages: the first page stands alone on the right, then the pages
    // pair up (2-3, 4-5, ...) into spreads; otherwise every page is a spread
    // of its own. Changing it marks the document modified.
    virtual bool16 GetFacingPages() const = 0;
    virtual void SetFacingPages(bool16 facing) = 0;
};
