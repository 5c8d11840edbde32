#pragma once
// ISpreadList: the spreads follow the page list and the facing-pages
// setting. They are brought up to date whenever they are asked for: spread
// objects are kept in order and made or deleted as the count changes.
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

private:
    void Update() const;

    struct Spread {
        UID uid;
        std::vector<UID> pages;
    };
    // What the spreads were made from, and the spreads.
    mutable std::vector<UID> madeFromPages_;
    mutable bool madeFacing_ = false;
    mutable std::vector<Spread> spreads_;
};
