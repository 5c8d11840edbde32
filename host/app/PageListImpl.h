#pragma once
// IPageList: the page objects in document order, named through the
// document's ISectionList. A new document has one page.
#include <string>
#include <unordered_map>
#include <vector>

#include "host/app/PageRangeText.h"
#include "host/sdk/IPageList.h"
#include "host/sdk/ObjectModel.h"
#include "host/sdk/PageSection.h"

class PageListImpl : public CPMUnknown<IPageList> {
public:
    explicit PageListImpl(Boss* boss);

    // IPageList
    int32 GetPageCount() const override { return static_cast<int32>(pages_.size()); }
    UID GetNthPageUID(int32 index) const override;
    int32 GetPageIndex(UID page) const override;
    PMString GetPageName(UID page, bool16 withSectionPrefix) const override;
    UID GetPageSection(UID page) const override;
    bool16 PagesFromRangeText(const PMString& text, int32 option, UIDList& pages) const override;
    PMString RangeTextOf(const UIDList& pages) const override;
    bool16 SetPageCount(int32 count) override;

    // Host side: names given to the pages in order (a Scribus document's, the
    // same with or without the section prefix), used instead of the
    // sections' numbering while there is one per page.
    void SetGivenNames(std::vector<std::string> names) { givenNames_ = std::move(names); }

private:
    // A section and its object.
    struct PageSectionRef {
        UID uid = kInvalidUID;
        PageSection section;
    };
    // The section of the page at `index`.
    PageSectionRef SectionAt(int32 index) const;
    // The names of every page, in document order.
    std::vector<PageRangeText::PageNames> AllNames() const;

    std::vector<UID> pages_;
    std::unordered_map<UID, int32> index_;  // where each page is in pages_
    std::vector<std::string> givenNames_;
};
