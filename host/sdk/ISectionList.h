#pragma once
// The sections of a document's pages (see PageSection), on kDocBoss, in page
// order. There is always a section at page 1: a document without sections of
// its own has one with no prefix, numbered in arabic from 1. Each section is
// an object of the document's database (class kSectionBoss). Implemented by
// the host. Main thread only.
#include "host/sdk/IPMUnknown.h"
#include "host/sdk/K2Vector.h"
#include "host/sdk/PageSection.h"
#include "host/sdk/UIDRef.h"

inline constexpr ClassID kSectionBoss{kHostPrefix + 21};

class ISectionList : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(22);

    virtual int32 GetSectionCount() const = 0;
    // The section at `index` (0 for the one at page 1); kInvalidUID out of range.
    virtual UID GetNthSectionUID(int32 index) const = 0;
    // The section's settings; a default PageSection for an unknown UID.
    virtual PageSection GetSection(UID section) const = 0;

    // Replaces the sections. Each must start at a page of the document, no two
    // at the same page, with a valid prefix (PageSection::IsValidPrefix) and a
    // start number from 1 to PageSection::kMaxStartNumber; they may come in
    // any order. Without one at page 1 the default section is put first.
    // Marks the document modified. On a fault answers false with the reason in
    // `error` and changes nothing.
    virtual bool16 SetSections(const K2Vector<PageSection>& sections, PMString& error) = 0;
};
