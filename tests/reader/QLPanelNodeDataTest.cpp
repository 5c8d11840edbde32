/*
 * Tests of project tree records and of node IDs used by the panel. Records are built with Record
 * and checked for the order in which children sort, the fields that equality uses, deep copies
 * that keep the parent pointer, and page ranges kept across copies, moves and growth. MemoryStream
 * stands between a node ID's Write and Read, so the bytes written can be checked and read back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/sdk/IPMStream.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"
#include "quillonui/QLPanel/QLPanelNodeID.h"
#include "quillonui/common/QLUIID.h"

namespace {

// Builds a record through SetData; the third argument marks a project, false a group. The server
// ID and node number default to 1.
QLPanelNodeData Record(const char* name, bool project, int32 serverID = 1, int32 node = 1) {
    QLPanelNodeData r;
    r.SetData(PMString(name), serverID, project, node);
    return r;
}

// Reads the children's names in their current order.
std::vector<std::string> ChildNames(const QLPanelNodeData& r) {
    std::vector<std::string> names;
    for (int32 i = 0; i < r.ChildCount(); ++i) names.push_back(r.GetNthChild(i).GetNodeName().GetUTF8String());
    return names;
}

TEST(QLPanelNodeData, NamesSortAsPlatformBytesUpperCaseFirstPrefixFirst) {
    QLPanelNodeData parent = Record("Root", false);
    for (const char* n : {"beta", "alpha", "Alpha", "Al", "\xC3\xA9t\xC3\xA9", "zulu"}) parent.AddChild(Record(n, false));
    parent.SortChildren();
    // "été" is 0x8E... in Mac Roman, above every ASCII letter.
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"Al", "Alpha", "alpha", "beta", "zulu", "\xC3\xA9t\xC3\xA9"}));

    // The pointer sort compares names only: "Alpha", a group, lands between the projects "alpha"
    // and "beta".
    std::vector<QLPanelNodeData> owned{Record("beta", true), Record("Alpha", false), Record("alpha", true)};
    std::vector<const QLPanelNodeData*> pointers;
    for (const auto& r : owned) pointers.push_back(&r);
    std::sort(pointers.begin(), pointers.end(),
              [](const QLPanelNodeData* a, const QLPanelNodeData* b) { return sort_function(a, b); });
    std::vector<std::string> names;
    for (const auto* p : pointers) names.push_back(p->GetNodeName().GetUTF8String());
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "alpha", "beta"})) << "the pointer order ignores the kind";
}

// Groups come first and projects after them, each sorted by name, whatever order they were added
// in.
TEST(QLPanelNodeData, SortChildrenPutsGroupsBeforeProjects) {
    QLPanelNodeData parent = Record("Root", false);
    parent.AddChild(Record("Alpha", true));
    parent.AddChild(Record("Zeta", false));
    parent.AddChild(Record("Beta", true));
    parent.AddChild(Record("Gamma", false));
    parent.SortChildren();
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"Gamma", "Zeta", "Alpha", "Beta"}));
    // sort_function tells whether the first record goes before the second: a group goes before a
    // project even when its name sorts later.
    EXPECT_TRUE(sort_function(Record("Zeta", false), Record("Alpha", true)));
    EXPECT_FALSE(sort_function(Record("Alpha", true), Record("Zeta", false)));
}

TEST(QLPanelNodeData, EqualityLooksAtIdentityNotAtProjectDetails) {
    QLPanelNodeData parentA = Record("A", false), parentB = Record("B", false);
    QLPanelNodeData a = Record("Job", true, 42, 7);
    a.SetParent(&parentA);
    // b starts as a copy of a; only project details are then changed on it.
    QLPanelNodeData b = a;
    StatusCodeInfo status;
    status.id = 3;
    b.AddStatusCode(status);
    b.AddPageInfo(PageInfo(1, 4));
    b.SetPrjFileNameText(PMString("other"));
    EXPECT_TRUE(a == b) << "status codes, page ranges and file name text take no part";

    struct Case {
        const char* what;
        void (*change)(QLPanelNodeData&, QLPanelNodeData* otherParent);
    };
    // Each row changes one field on a fresh copy, and every one must break equality. The "name
    // case" row shows names are compared with case, and the "parent" row shows the parent takes
    // part.
    const Case cases[] = {
        {"parent", [](QLPanelNodeData& r, QLPanelNodeData* p) { r.SetParent(p); }},
        {"name case", [](QLPanelNodeData& r, QLPanelNodeData*) { r.SetData(PMString("job"), 42, true, 7); }},
        {"server id", [](QLPanelNodeData& r, QLPanelNodeData*) { r.SetData(PMString("Job"), 43, true, 7); }},
        {"kind", [](QLPanelNodeData& r, QLPanelNodeData*) { r.SetData(PMString("Job"), 42, false, 7); }},
        {"node number", [](QLPanelNodeData& r, QLPanelNodeData*) { r.SetData(PMString("Job"), 42, true, 8); }},
        {"children", [](QLPanelNodeData& r, QLPanelNodeData*) { r.AddChild(Record("x", true)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QLPanelNodeData changed = a;
        c.change(changed, &parentB);
        EXPECT_FALSE(a == changed);
    }
}

TEST(QLPanelNodeData, CopyDuplicatesTheWholeSubtreeAndKeepsTheParentPointer) {
    // Root has no parent; group points to it, while sub and project are added as children by
    // value.
    QLPanelNodeData root = Record("Root", false, -1, -1);
    QLPanelNodeData group = Record("Group", false, 5, 0);
    group.SetParent(&root);
    QLPanelNodeData sub = Record("Sub", false, 6, 1);
    QLPanelNodeData project = Record("Job", true, 7, 2);
    StatusCodeInfo status;
    status.id = 9;
    status.name = PMString("Draft");
    project.AddStatusCode(status);
    project.AddPageInfo(PageInfo(2, 3));
    sub.AddChild(project);
    group.AddChild(sub);

    // The copy points to the same root as the original, while its children are duplicated down to
    // status codes.
    QLPanelNodeData copy = group;
    EXPECT_TRUE(copy == group);
    EXPECT_EQ(copy.GetParent(), &root);
    ASSERT_EQ(copy.GetNthChild(0).GetNthChild(0).StatusCount(), 1);

    // Changes on the copy's grandchild and child must leave the original's subtree untouched, as
    // the checks below show.
    copy.GetNthChild(0).GetNthChild(0).SetData(PMString("Renamed"), 7, true, 2);
    copy.GetNthChild(0).AddChild(Record("Extra", true));
    copy.GetNthChild(0).GetNthChild(0).AddPageInfo(PageInfo(8, 9));
    EXPECT_EQ(group.GetNthChild(0).GetNthChild(0).GetNodeName().GetUTF8String(), "Job");
    EXPECT_EQ(group.GetNthChild(0).ChildCount(), 1);
    EXPECT_EQ(group.GetNthChild(0).GetNthChild(0).PageInfoCount(), 1);
    EXPECT_EQ(group.GetNthChild(0).GetNthChild(0).GetNthStatus(0).name.GetUTF8String(), "Draft");

    // Assigning into a default record must give the same equality as copy construction.
    QLPanelNodeData assigned;
    assigned = group;
    EXPECT_TRUE(assigned == group);
}

// A host stream over bytes in memory, 32-bit values big-endian.
class MemoryStream : public IPMStream {
public:
    explicit MemoryStream(bool writing) : writing_(writing) {}
    bool IsReading() const override { return !writing_; }
    bool IsWriting() const override { return writing_; }
    // Writing appends the four bytes of the value, most significant first. Reading takes four
    // bytes; when fewer are left it marks the stream as failed, leaves value as it was and returns
    // it.
    int32 XferInt32(int32& value) override {
        if (writing_) {
            const auto u = static_cast<uint32>(value);
            for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<unsigned char>(u >> shift));
        } else if (pos_ + 4 <= bytes.size()) {
            uint32 u = 0;
            for (int i = 0; i < 4; ++i) u = (u << 8) | bytes[pos_++];
            value = static_cast<int32>(u);
        } else {
            ok_ = false;
        }
        return value;
    }
    bool GetStreamState() const override { return ok_; }
    // Switches to reading and rewinds, keeping the bytes written so far.
    void StartReading() { writing_ = false; pos_ = 0; }
    std::vector<unsigned char> bytes;

private:
    bool writing_;
    size_t pos_ = 0;
    bool ok_ = true;
};

TEST(QLPanelNodeID, ComparesClonesAndStreamsTheNodeNumber) {
    const QLPanelNodeID three(3), seven(7), otherThree(3);
    // Compare returns -1, 0 or 1 by node number, whichever object is asked.
    EXPECT_EQ(three.Compare(&seven), -1);
    EXPECT_EQ(seven.Compare(&three), 1);
    EXPECT_EQ(three.Compare(&otherThree), 0);
    EXPECT_EQ(three.GetNodeType(), kQLUINodeIDNodeType);
    EXPECT_EQ(kQLUINodeIDNodeType.Get(), kQLUIPrefix + 5);

    // NodeID holds the clone, which must compare equal to the node it came from.
    NodeID clone(seven.Clone());
    EXPECT_EQ(clone->Compare(&seven), 0);

    MemoryStream stream(true);
    // Write must put the node number as one 32-bit value and nothing else.
    QLPanelNodeID(-123456).Write(&stream);
    EXPECT_EQ(stream.bytes, (std::vector<unsigned char>{0xFF, 0xFE, 0x1D, 0xC0})) << "one big-endian 32-bit value";
    stream.StartReading();
    QLPanelNodeID read;
    read.Read(&stream);
    // Reading back must restore the negative number and leave the stream state good.
    EXPECT_EQ(read.GetNodeNumber(), -123456);
    EXPECT_TRUE(stream.GetStreamState());
}

}  // namespace

TEST(QLPanelNodeData, PageRangesSurviveCopiesMovesAndGrowthAtAnyCount) {
    // Up to two ranges are kept in place, more on the heap: copies, moves
    // and assignments keep every range in order across that limit.
    for (const int32 count : {0, 1, 2, 3, 5, 40}) {
        SCOPED_TRACE(std::to_string(count) + " ranges");
        QLPanelNodeData record;
        // Space is reserved only for 40, so growth both with and without reserving is checked.
        if (count == 40) record.ReservePageInfos(count);
        // Each range is i to i + 100, so every range differs and a change in order shows.
        for (int32 i = 0; i < count; ++i) record.AddPageInfo(PageInfo(i, i + 100));
        auto ranges = [](const QLPanelNodeData& r) {
            std::vector<std::pair<int32, int32>> out;
            for (int32 i = 0; i < r.PageInfoCount(); ++i)
                out.emplace_back(r.GetNthPageInfo(i).firstPage, r.GetNthPageInfo(i).lastPage);
            return out;
        };
        const auto expected = ranges(record);
        ASSERT_EQ(static_cast<int32>(expected.size()), count);
        QLPanelNodeData copy(record);
        EXPECT_EQ(ranges(copy), expected);
        QLPanelNodeData assigned;
        // The target already holds one range; the assignment must replace it, not add to it.
        assigned.AddPageInfo(PageInfo(7, 7));
        assigned = copy;
        EXPECT_EQ(ranges(assigned), expected);
        QLPanelNodeData moved(std::move(copy));
        EXPECT_EQ(ranges(moved), expected);
        // Assigning into the moved-from record must work and bring back every range.
        copy = std::move(moved);  // a moved-from record takes a value again
        EXPECT_EQ(ranges(copy), expected);
        // Growth after the reassignment must still work: one more range than the original count.
        copy.AddPageInfo(PageInfo(-1, -2));
        EXPECT_EQ(copy.PageInfoCount(), count + 1);
        EXPECT_EQ(ranges(record), expected);  // the original shares nothing
    }
}
