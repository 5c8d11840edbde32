/*
 * Keeps a document's pages as UIDs in document order, with index_ mapping each UID back to its
 * position; the two are changed together. Names come from givenNames_ when it holds exactly one
 * entry per page, and otherwise from the section in effect at each page, found by scanning
 * ISectionList in order. Range text is parsed and formatted by PageRangeText over AllNames, so
 * reading and writing use the same names. SetPageCount creates or deletes page objects at the end
 * of the list, tells the spread list, drops sections that start past the new end and marks the
 * document modified.
 */
#include "host/app/PageListImpl.h"

#include "host/app/Database.h"
#include "host/app/SpreadListImpl.h"
#include "host/sdk/IDocument.h"
#include "host/sdk/ISectionList.h"

namespace {
// This is null when the boss's database is not a Database. The constructor then leaves the list
// empty, and SetPageCount refuses every count.
Database* DatabaseOf(Boss* boss) { return dynamic_cast<Database*>(boss->GetDataBase()); }

// The number is startNumber + (position - startPosition), formatted in the section's style. For
// example, a section starting at position 3 with startNumber 10 gives position 5 the number 12,
// with the prefix prepended when asked for.
PMString NameOf(const PageSection& section, int32 position, bool withPrefix) {
    PMString name = withPrefix ? section.prefix : PMString();
    name.Append(PageSection::FormatNumber(section.style, section.startNumber + position - section.startPosition));
    name.SetTranslatable(false);
    return name;
}
}  // namespace

PageListImpl::PageListImpl(Boss* boss) : CPMUnknown<IPageList>(boss) {
    if (Database* db = DatabaseOf(boss)) {
        pages_.push_back(db->NewObject(kPageBoss));
        // index_ must hold an entry for every element of pages_, with that element's index.
        index_.emplace(pages_.back(), 0);
    }
}

UID PageListImpl::GetNthPageUID(int32 index) const {
    if (index < 0 || index >= GetPageCount()) return kInvalidUID;
    return pages_[static_cast<size_t>(index)];
}

int32 PageListImpl::GetPageIndex(UID page) const {
    const auto found = index_.find(page);
    return found == index_.end() || page == kInvalidUID ? -1 : found->second;
}

// The scan assumes sections are ordered by startPosition. It stops at the first section starting
// after the page, so the last one starting at or before it wins: with sections at 1 and 4, index 5
// (position 6) gets the one at 4. With no section list, or no section starting early enough, the
// result is a default PageSection with kInvalidUID.
PageListImpl::PageSectionRef PageListImpl::SectionAt(int32 index) const {
    PageSectionRef found;
    auto* sections = Sibling<ISectionList>();
    if (!sections) return found;
    const int32 position = index + 1;
    for (int32 i = 0; i < sections->GetSectionCount(); ++i) {
        const UID uid = sections->GetNthSectionUID(i);
        const PageSection s = sections->GetSection(uid);
        if (s.startPosition > position) break;
        found = PageSectionRef{uid, s};
    }
    return found;
}

PMString PageListImpl::GetPageName(UID page, bool16 withSectionPrefix) const {
    const int32 index = GetPageIndex(page);
    if (index < 0) return PMString();
    // Given names are used only while their count matches the page count exactly. Once the page
    // count changes, naming falls back to the sections.
    if (givenNames_.size() == pages_.size()) {
        PMString name(givenNames_[static_cast<size_t>(index)]);
        name.SetTranslatable(false);
        return name;
    }
    return NameOf(SectionAt(index).section, index + 1, withSectionPrefix != kFalse);
}

UID PageListImpl::GetPageSection(UID page) const {
    const int32 index = GetPageIndex(page);
    return index < 0 ? kInvalidUID : SectionAt(index).uid;
}

std::vector<PageRangeText::PageNames> PageListImpl::AllNames() const {
    std::vector<PageRangeText::PageNames> names;
    names.reserve(pages_.size());
    if (givenNames_.size() == pages_.size()) {
        for (const auto& name : givenNames_) names.push_back(PageRangeText::PageNames{name, name});
        return names;
    }
    auto* sections = Sibling<ISectionList>();
    const int32 sectionCount = sections ? sections->GetSectionCount() : 0;
    // The sections are walked once alongside the pages instead of calling SectionAt for each page.
    int32 next = 0;  // the next section to start
    PageSection current;
    for (int32 index = 0; index < GetPageCount(); ++index) {
        while (next < sectionCount) {
            const PageSection s = sections->GetSection(sections->GetNthSectionUID(next));
            if (s.startPosition > index + 1) break;
            current = s;
            ++next;
        }
        // Both the prefixed and the plain name are recorded, so the parser can match either form.
        names.push_back(PageRangeText::PageNames{NameOf(current, index + 1, true).GetUTF8String(),
                                                 NameOf(current, index + 1, false).GetUTF8String()});
    }
    return names;
}

bool16 PageListImpl::PagesFromRangeText(const PMString& text, int32 option, UIDList& pages) const {
    pages = UIDList(GetBoss()->GetDataBase());
    // pages is reset to an empty list for this database first, so every kFalse return leaves it
    // empty. Only the default rules are supported.
    if (option != kPageRangeDefaultRules) return kFalse;
    std::vector<int32> positions;
    if (!PageRangeText::Parse(AllNames(), text.GetUTF8String(), positions)) return kFalse;
    // Parse returns positions below the number of names, and AllNames has one name per page, so
    // each index is within pages_.
    for (int32 p : positions) pages.Append(pages_[static_cast<size_t>(p)]);
    return kTrue;
}

PMString PageListImpl::RangeTextOf(const UIDList& pages) const {
    std::vector<int32> positions;
    // UIDs from another database are skipped, so such a list formats as the text of no pages.
    const bool ours = pages.GetDataBase() == GetBoss()->GetDataBase();
    for (int32 i = 0; ours && i < pages.Length(); ++i) {
        const int32 index = GetPageIndex(pages[i]);
        if (index >= 0) positions.push_back(index);
    }
    // The all-pages wording is a translated string. It is used when the positions form one run
    // over every page.
    PMString all("kAllPagesString");
    all.Translate();
    PMString text(PageRangeText::Format(AllNames(), positions, all.GetUTF8String()));
    text.SetTranslatable(false);
    return text;
}

bool16 PageListImpl::SetPageCount(int32 count) {
    Database* db = DatabaseOf(GetBoss());
    if (!db || count < 1 || count > kMaxPageCount) return kFalse;
    if (count == GetPageCount()) return kTrue;
    while (GetPageCount() < count) {
        pages_.push_back(db->NewObject(kPageBoss));
        // After the push_back, GetPageCount() - 1 is the new page's index.
        index_.emplace(pages_.back(), GetPageCount() - 1);
    }
    while (GetPageCount() > count) {
        // Pages are removed from the end, and index_ is erased before pop_back while back() still
        // names the page.
        db->DeleteObject(pages_.back());
        index_.erase(pages_.back());
        pages_.pop_back();
    }
    if (auto* spreads = dynamic_cast<SpreadListImpl*>(Sibling<ISpreadList>())) spreads->PagesChanged();
    if (auto* sections = Sibling<ISectionList>()) {
        K2Vector<PageSection> kept;
        bool dropped = false;
        for (int32 i = 0; i < sections->GetSectionCount(); ++i) {
            const PageSection s = sections->GetSection(sections->GetNthSectionUID(i));
            // Sections that start past the new last page are dropped. SetSections is called only
            // when one was dropped, and its message is ignored.
            if (s.startPosition <= count) kept.push_back(s);
            else dropped = true;
        }
        PMString ignored;
        if (dropped) sections->SetSections(kept, ignored);
    }
    if (auto* doc = Sibling<IDocument>()) doc->SetModified(kTrue);
    return kTrue;
}
