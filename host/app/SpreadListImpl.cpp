#include "host/app/SpreadListImpl.h"

#include <algorithm>

#include "host/app/Database.h"
#include "host/sdk/IDocument.h"
#include "host/sdk/IPageList.h"

void SpreadListImpl::Update() const {
    auto* pageList = Sibling<IPageList>();
    auto* doc = Sibling<IDocument>();
    auto* db = dynamic_cast<Database*>(GetBoss()->GetDataBase());
    if (!pageList || !doc || !db) return;
    std::vector<UID> pages;
    for (int32 i = 0; i < pageList->GetPageCount(); ++i) pages.push_back(pageList->GetNthPageUID(i));
    const bool facing = doc->GetFacingPages() != kFalse;
    if (pages == madeFromPages_ && facing == madeFacing_ && !spreads_.empty()) return;

    // Facing pages: the first page alone, then pairs; else one page a spread.
    std::vector<std::vector<UID>> groups;
    for (size_t i = 0; i < pages.size();) {
        const size_t n = facing && i > 0 && i + 1 < pages.size() ? 2 : 1;
        groups.emplace_back(pages.begin() + static_cast<std::ptrdiff_t>(i),
                            pages.begin() + static_cast<std::ptrdiff_t>(i + n));
        i += n;
    }
    std::vector<Spread> next;
    for (size_t i = 0; i < groups.size(); ++i) {
        const UID uid = i < spreads_.size() ? spreads_[i].uid : db->NewObject(kSpreadBoss);
        next.push_back(Spread{uid, std::move(groups[i])});
    }
    for (size_t i = groups.size(); i < spreads_.size(); ++i) db->DeleteObject(spreads_[i].uid);
    spreads_ = std::move(next);
    madeFromPages_ = std::move(pages);
    madeFacing_ = facing;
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
    for (const auto& s : spreads_)
        if (s.uid == spread)
            for (UID p : s.pages) list.Append(p);
    return list;
}

UID SpreadListImpl::GetSpreadOfPage(UID page) const {
    Update();
    for (const auto& s : spreads_)
        if (std::find(s.pages.begin(), s.pages.end(), page) != s.pages.end()) return s.uid;
    return kInvalidUID;
}
