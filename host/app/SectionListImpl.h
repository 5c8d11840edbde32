#pragma once
// ISectionList: the sections, each with its object in the document's
// database, sorted by the page they start at; the first starts at page 1.
#include <vector>

#include "host/sdk/ISectionList.h"
#include "host/sdk/ObjectModel.h"

class SectionListImpl : public CPMUnknown<ISectionList> {
public:
    explicit SectionListImpl(Boss* boss);

    // ISectionList
    int32 GetSectionCount() const override { return static_cast<int32>(sections_.size()); }
    UID GetNthSectionUID(int32 index) const override;
    PageSection GetSection(UID section) const override;
    bool16 SetSections(const K2Vector<PageSection>& sections, PMString& error) override;

    // Checks a list of sections for a document of `pageCount` pages; answers
    // the list sorted by start with the default section put first when none
    // starts at page 1, or false with the reason in `error`.
    static bool Normalize(const K2Vector<PageSection>& sections, int32 pageCount, std::vector<PageSection>& sorted,
                          PMString& error);

private:
    struct Entry {
        UID uid;
        PageSection section;
    };
    std::vector<Entry> sections_;
};
