/*
 * Builds the spread list lazily: every query runs Update, which rebuilds the spreads from the page
 * list only when the cache is marked stale, and the two lookup maps then give a spread's index by
 * its UID or by one of its pages.
 */
#include "host/app/SpreadListImpl.h"

#include "host/app/Database.h"
#include "host/sdk/IDocument.h"
#include "host/sdk/IPageList.h"

void SpreadListImpl::Update() const {
    if (upToDate_) return;
    auto* pageList = Sibling<IPageList>();
    auto* doc = Sibling<IDocument>();
    auto* db = dynamic_cast<Database*>(GetBoss()->GetDataBase());
    // Missing siblings leave the old data in place and upToDate_ false, so the next query tries
    // again.
    if (!pageList || !doc || !db) return;
    const int32 pageCount = pageList->GetPageCount();
    const bool facing = doc->GetFacingPages() != kFalse;

    // Facing pages: the first page alone, then pairs; else one page a spread.
    std::vector<Spread> next;
    spreadIndex_.clear();
    spreadOfPage_.clear();
    for (int32 i = 0; i < pageCount;) {
        // With facing pages and 5 pages, page 0 stands alone, then 1-2 and 3-4 pair up; with 4
        // pages the last page 3 stands alone, since i + 1 < pageCount fails.
        const int32 n = facing && i > 0 && i + 1 < pageCount ? 2 : 1;
        const size_t index = next.size();
        const UID uid = index < spreads_.size() ? spreads_[index].uid : db->NewObject(kSpreadBoss);
        Spread spread{uid, {}};
        for (int32 p = i; p < i + n; ++p) {
            spread.pages.push_back(pageList->GetNthPageUID(p));
            spreadOfPage_.emplace(spread.pages.back(), index);
        }
        spreadIndex_.emplace(uid, index);
        next.push_back(std::move(spread));
        i += n;
    }
    // Spreads past the new count are deleted from the database; the earlier ones keep their UIDs.
    for (size_t i = next.size(); i < spreads_.size(); ++i) db->DeleteObject(spreads_[i].uid);
    spreads_ = std::move(next);
    upToDate_ = true;
}

int32 SpreadListImpl::GetSpreadCount() const {
    Update();
    return static_cast<int32>(spreads_.size());
}

UID SpreadListImpl::GetNthSpreadUID(int32 index) const {
    Update();
    if (index < 0 || index >= static_cast<int32>(spreads_.size())) return kInvalidUID;
    return spreads_[static_cast<size_t>(index)].uid;
}

UIDList SpreadListImpl::GetPagesOfSpread(UID spread) const {
    Update();
    UIDList list(GetBoss()->GetDataBase());
    const auto found = spreadIndex_.find(spread);
    if (found != spreadIndex_.end())
        for (UID p : spreads_[found->second].pages) list.Append(p);
    return list;
}

UID SpreadListImpl::GetSpreadOfPage(UID page) const {
    Update();
    const auto found = spreadOfPage_.find(page);
    return found == spreadOfPage_.end() ? kInvalidUID : spreads_[found->second].uid;
}
