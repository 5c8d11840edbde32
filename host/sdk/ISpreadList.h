#pragma once
// The spreads of a document: the pages shown side by side, on kDocBoss, in
// document order. A spread holds one or two pages, as the document's facing
// pages setting (IDocument) makes them. Each spread is an object of the
// document's database (class kSpreadBoss); a spread's UID stays while the
// spread exists, and spreads are remade when pages or the facing setting
// change. Implemented by the host. Main thread only.
#include "host/sdk/IPMUnknown.h"
#include "host/sdk/UIDRef.h"

inline constexpr ClassID kSpreadBoss{kHostPrefix + 22};

class ISpreadList : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(23);

    virtual int32 GetSpreadCount() const = 0;
    // The spread at `index` (0 for the first); kInvalidUID out of range.
    virtual UID GetNthSpreadUID(int32 index) const = 0;
    // The pages of a spread, left to right; empty for an unknown UID.
    virtual UIDList GetPagesOfSpread(UID spread) const = 0;
    // The spread that shows a page; kInvalidUID for an unknown page.
    virtual UID GetSpreadOfPage(UID page) const = 0;
};
