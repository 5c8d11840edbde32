#pragma once
// The pages of a document, in document order, on kDocBoss. Every page is an
// object of the document's database (class kPageBoss) and keeps its UID for
// as long as it exists. Implemented by the host. Main thread only.
//
// Page names come from the sections (ISectionList): a page has a plain name
// (its number in its section's style: "3", "iv") and a prefixed name (the
// section's prefix followed by the plain name: "A3", "Piv").
//
// Page-range text, as a user types it (option kPageRangeDefaultRules):
//   - items are separated by ","; blanks around an item and around the "-"
//     of a range are ignored;
//   - an item is a page name, or two page names joined by "-" naming the
//     pages from the first to the second in document order;
//   - a name is looked up as a prefixed name first, then as a plain name; of
//     several pages with that name the first in document order is meant;
//     "+N" names the N-th page of the document by position;
//   - an item that is a page's name as a whole is that page, even when it
//     contains "-"; otherwise it is split at the first "-" where both sides
//     are page names;
//   - a page named more than once is listed once, where it is first named.
// An empty text, an empty item, an unknown name or a range whose end comes
// before its start is an error.
#include "host/sdk/IPMUnknown.h"
#include "host/sdk/PMString.h"
#include "host/sdk/UIDRef.h"

inline constexpr ClassID kPageBoss{kHostPrefix + 20};

// The parser's rules described above; no other option exists yet.
inline constexpr int32 kPageRangeDefaultRules = 0;

class IPageList : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(21);

    // The most pages a document holds.
    static constexpr int32 kMaxPageCount = 9999;

    virtual int32 GetPageCount() const = 0;
    // The page at `index` (0 for the first page); kInvalidUID out of range.
    virtual UID GetNthPageUID(int32 index) const = 0;
    // The index of a page of this document, or -1.
    virtual int32 GetPageIndex(UID page) const = 0;

    // The page's prefixed name (withSectionPrefix) or plain name; "" for a UID
    // that is not a page of this document.
    virtual PMString GetPageName(UID page, bool16 withSectionPrefix) const = 0;
    // The section (an object of class kSectionBoss) the page belongs to;
    // kInvalidUID for a UID that is not a page of this document.
    virtual UID GetPageSection(UID page) const = 0;

    // Reads a page-range text (rules above). True with the pages named, in
    // order, in `pages` (bound to this document's database); on an error, or
    // an option other than kPageRangeDefaultRules, false and `pages` empty.
    virtual bool16 PagesFromRangeText(const PMString& text, int32 option, UIDList& pages) const = 0;

    // The range text of a list of pages: walking the list in order, a page
    // whose position is one more than the previous page's joins its run; a
    // run of one page gives its prefixed name, a longer run its first and
    // last prefixed names joined by "-"; runs are joined by ",". A single run
    // covering every page of the document gives the translation of
    // "kAllPagesString" instead. UIDs that are not pages of this document are
    // left out; no page gives "".
    virtual PMString RangeTextOf(const UIDList& pages) const = 0;

    // Adds pages at the end or removes them from the end (1 to kMaxPageCount
    // pages); sections that would start after the last page are removed.
    // Marks the document modified. False, with nothing changed, for a count
    // out of range.
    virtual bool16 SetPageCount(int32 count) = 0;
};
