// The spread list follows every change of the pages and of the facing
// setting, however the questions and the changes interleave.
#include <map>

#include "host/sdk/ISpreadList.h"
#include "tests/documents/DocumentsFixture.h"

namespace doctest {
namespace {

using SpreadListTest = DocumentsTest;
using Layout = std::vector<std::vector<int32>>;  // page positions (1-based) of each spread

// One change of the document, then the layout the spreads must show.
struct Step {
    int32 pageCount;  // 0: unchanged
    int facing;       // -1: unchanged, else 0 or 1
    Layout layout;
};

// Each step sets the page count and then the facing setting, where given. It then checks that
// every spread is a kSpreadBoss, that the layout matches, and that each page maps back to its
// spread. A spread position seen before must keep its UID. For example, step 4 turns facing off
// with 6 pages, so positions 0-3 keep their UIDs from step 3 and positions 4-5 are new.
TEST_F(SpreadListTest, SpreadsFollowEachChangeAndKeepTheirUIDsByPosition) {
    const UIDRef doc = NewDoc("Spreads.indd", 5, {}, true);
    InterfacePtr<IDocument> d(doc, UseDefaultIID());
    InterfacePtr<IPageList> pages(doc, UseDefaultIID());
    InterfacePtr<ISpreadList> spreads(doc, UseDefaultIID());
    const Step steps[] = {
        {0, -1, {{1}, {2, 3}, {4, 5}}},
        {7, -1, {{1}, {2, 3}, {4, 5}, {6, 7}}},
        {6, -1, {{1}, {2, 3}, {4, 5}, {6}}},
        {0, 0, {{1}, {2}, {3}, {4}, {5}, {6}}},
        {2, -1, {{1}, {2}}},
        {0, 1, {{1}, {2}}},
        {4, -1, {{1}, {2, 3}, {4}}},
        {1, -1, {{1}}},
        {0, 0, {{1}}},
        {3, 1, {{1}, {2, 3}}},
    };
    // Only positions that still exist stay in the map, so a position that comes back later is not
    // compared with a deleted spread.
    std::map<int32, UID> uidAt;  // the UID each spread position had when last seen
    int number = 0;
    for (const Step& step : steps) {
        ++number;
        if (step.pageCount > 0) {
            ASSERT_TRUE(pages->SetPageCount(step.pageCount)) << "step " << number;
        }
        if (step.facing >= 0) d->SetFacingPages(step.facing == 1 ? kTrue : kFalse);
        for (int32 s = 0; s < spreads->GetSpreadCount(); ++s)
            EXPECT_EQ(doc.GetDataBase()->GetClass(spreads->GetNthSpreadUID(s)), kSpreadBoss) << "step " << number;

        ASSERT_EQ(spreads->GetSpreadCount(), static_cast<int32>(step.layout.size())) << "step " << number;
        Layout layout;
        for (int32 s = 0; s < spreads->GetSpreadCount(); ++s) {
            const UID spread = spreads->GetNthSpreadUID(s);
            ASSERT_NE(spread, kInvalidUID) << "step " << number;
            if (uidAt.count(s)) {
                EXPECT_EQ(spread, uidAt[s]) << "step " << number << ": a spread keeps its UID";
            }
            uidAt[s] = spread;
            const UIDList list = spreads->GetPagesOfSpread(spread);
            std::vector<int32> positions;
            for (int32 i = 0; i < list.Length(); ++i) {
                positions.push_back(pages->GetPageIndex(list[i]) + 1);
                EXPECT_EQ(spreads->GetSpreadOfPage(list[i]), spread) << "step " << number;
            }
            layout.push_back(positions);
        }
        EXPECT_EQ(layout, step.layout) << "step " << number;
        // Asking for the spread one past the end gives kInvalidUID.
        EXPECT_EQ(spreads->GetNthSpreadUID(spreads->GetSpreadCount()), kInvalidUID);
        // A spread that went is unknown.
        for (auto [position, uid] : uidAt) {
            if (position < spreads->GetSpreadCount()) continue;
            EXPECT_EQ(spreads->GetPagesOfSpread(uid).Length(), 0) << "step " << number;
            EXPECT_EQ(doc.GetDataBase()->GetClass(uid), ClassID{}) << "step " << number << ": its object is deleted";
        }
        for (auto it = uidAt.begin(); it != uidAt.end();)
            it = it->first >= spreads->GetSpreadCount() ? uidAt.erase(it) : std::next(it);
    }
}

// 3000 pages without facing pages give one spread per page, so page index 2999 sits in spread
// 2999.
TEST_F(SpreadListTest, PagesKnowTheirPlaceAfterChanges) {
    const UIDRef doc = NewDoc("Long.indd", 3000);
    InterfacePtr<IPageList> pages(doc, UseDefaultIID());
    InterfacePtr<ISpreadList> spreads(doc, UseDefaultIID());
    const UID last = pages->GetNthPageUID(2999);
    EXPECT_EQ(pages->GetPageIndex(last), 2999);
    EXPECT_EQ(spreads->GetSpreadOfPage(last), spreads->GetNthSpreadUID(2999));
    ASSERT_TRUE(pages->SetPageCount(10));
    // After cutting to 10 pages, the removed page's UID is unknown to both lists and has an empty
    // name.
    EXPECT_EQ(pages->GetPageIndex(last), -1) << "a removed page is no longer in the list";
    EXPECT_EQ(spreads->GetSpreadOfPage(last), kInvalidUID);
    EXPECT_EQ(pages->GetPageName(last, kTrue), PMString());
    ASSERT_TRUE(pages->SetPageCount(12));
    const UID added = pages->GetNthPageUID(11);
    // Growing again makes a new page rather than reviving the removed UID. It is named "12" under
    // the default numbering, and its spread is spread 11.
    EXPECT_NE(added, last);
    EXPECT_EQ(pages->GetPageIndex(added), 11);
    EXPECT_EQ(pages->GetPageName(added, kTrue).GetUTF8String(), "12");
    EXPECT_EQ(spreads->GetSpreadOfPage(added), spreads->GetNthSpreadUID(11));
    EXPECT_EQ(pages->GetPageIndex(kInvalidUID), -1);
}

}  // namespace
}  // namespace doctest
