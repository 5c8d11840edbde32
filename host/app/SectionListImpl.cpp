/*
 * Keeps the document's sections as pairs of a database object UID and a PageSection. The
 * constructor makes one default section. SetSections checks the requested list through Normalize,
 * then reuses existing UIDs by position, creates objects for extra sections, deletes those left
 * over and marks the document modified.
 */
#include "host/app/SectionListImpl.h"

#include <algorithm>

#include "host/app/Database.h"
#include "host/sdk/IDocument.h"
#include "host/sdk/IPageList.h"

namespace {
Database* DatabaseOf(Boss* boss) { return dynamic_cast<Database*>(boss->GetDataBase()); }
}  // namespace

SectionListImpl::SectionListImpl(Boss* boss) : CPMUnknown<ISectionList>(boss) {
    // Without a database the list starts empty, so GetSectionCount is 0.
    if (Database* db = DatabaseOf(boss)) sections_.push_back(Entry{db->NewObject(kSectionBoss), PageSection{}});
}

UID SectionListImpl::GetNthSectionUID(int32 index) const {
    if (index < 0 || index >= GetSectionCount()) return kInvalidUID;
    return sections_[static_cast<size_t>(index)].uid;
}

PageSection SectionListImpl::GetSection(UID section) const {
    for (const auto& e : sections_)
        if (e.uid == section) return e.section;
    // An unknown UID yields a default-constructed section.
    return PageSection{};
}

bool SectionListImpl::Normalize(const K2Vector<PageSection>& sections, int32 pageCount,
                                std::vector<PageSection>& sorted, PMString& error) {
    std::vector<PageSection> list(sections.begin(), sections.end());
    // Every section is checked before sorting; the first failing one sets error and returns false
    // without touching sorted.
    for (const auto& s : list) {
        if (s.startPosition < 1 || s.startPosition > pageCount) {
            error = PMString("a section starts at page ");
            error.AppendNumber(s.startPosition);
            error.Append(", outside the document's ");
            error.AppendNumber(pageCount);
            error.Append(pageCount == 1 ? " page" : " pages");
            return false;
        }
        if (!PageSection::IsValidPrefix(s.prefix)) {
            error = PMString("the section prefix \"") + s.prefix +
                    "\" is not allowed (at most 32 bytes, no blanks, \",\" or '\"', no \"+\" first)";
            return false;
        }
        if (s.startNumber < 1 || s.startNumber > PageSection::kMaxStartNumber) {
            error = PMString("a section's start number must be from 1 to ");
            error.AppendNumber(PageSection::kMaxStartNumber);
            return false;
        }
    }
    // stable_sort keeps input order among equal starts, and the duplicate check compares
    // neighbours: starts 5, 1, 5 sort to 1, 5, 5 and fail on page 5.
    std::stable_sort(list.begin(), list.end(),
                     [](const PageSection& a, const PageSection& b) { return a.startPosition < b.startPosition; });
    for (size_t i = 1; i < list.size(); ++i) {
        if (list[i].startPosition == list[i - 1].startPosition) {
            error = PMString("two sections start at page ");
            error.AppendNumber(list[i].startPosition);
            return false;
        }
    }
    // A list with no section at page 1, such as a single one starting at page 3, gets a default
    // PageSection put in front of it; an empty input becomes just the default.
    if (list.empty() || list.front().startPosition != 1) list.insert(list.begin(), PageSection{});
    sorted = std::move(list);
    return true;
}

bool16 SectionListImpl::SetSections(const K2Vector<PageSection>& sections, PMString& error) {
    auto* pages = Sibling<IPageList>();
    Database* db = DatabaseOf(GetBoss());
    if (!pages || !db) {
        error = "the document has no page list";
        return kFalse;
    }
    std::vector<PageSection> sorted;
    if (!Normalize(sections, pages->GetPageCount(), sorted, error)) return kFalse;

    std::vector<Entry> next;
    next.reserve(sorted.size());
    for (size_t i = 0; i < sorted.size(); ++i) {
        // Entry i keeps the old UID at the same position, so UIDs stay with positions rather than
        // with section contents.
        const UID uid = i < sections_.size() ? sections_[i].uid : db->NewObject(kSectionBoss);
        next.push_back(Entry{uid, sorted[i]});
    }
    for (size_t i = sorted.size(); i < sections_.size(); ++i) db->DeleteObject(sections_[i].uid);
    sections_ = std::move(next);
    if (auto* doc = Sibling<IDocument>()) doc->SetModified(kTrue);
    return kTrue;
}
