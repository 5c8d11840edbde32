#pragma once
// ISpreadList: the spreads follow the page list and the facing-pages
// setting. They are made when first asked for and kept until the pages or
// the facing setting change (the page list and the document tell this list
// through PagesChanged); the next question makes them again. Spread objects
// are kept in order and made or deleted as the count changes, so a spread's
// UID stays while its position does.
#include <unordered_map>
#include <vector>

#include "host/sdk/ISpreadList.h"
#include "host/sdk/ObjectModel.h"

class SpreadListImpl : public CPMUnknown<ISpreadList> {
public:
    explicit SpreadListImpl(Boss* boss) : CPMUnknown<ISpreadList>(boss) {}
    ~SpreadListImpl() override = default;

    // ISpreadList
    int32 GetSpreadCount() const override;
    UID GetNthSpreadUID(int32 index) const override;
    UIDList GetPagesOfSpread(UID spread) const override;
    UID GetSpreadOfPage(UID page) const override;

    // Host side: the pages or the facing setting changed.
    void PagesChanged() { upToDate_ = false; }

private:
    void Update() const;

    struct Spread {
        UID uid;
        std::vector<UID> pages;
    };
    // The spreads, and where each spread and each page is among them.
    mutable bool upToDate_ = false;
    mutable std::vector<Spread> spreads_;
    mutable std::unordered_map<UID, size_t> spreadIndex_;
    mutable std::unordered_map<UID, size_t> spreadOfPage_;
};
