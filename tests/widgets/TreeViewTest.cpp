// The tree view: rows from a hierarchy adapter over a big fake tree (only
// shown rows are asked about), selection and its broadcast, scrolling,
// indents, recycling, and a node event handler in front of the host's.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "UITestSupport.h"
#include "host/app/UIDriver.h"
#include "host/sdk/CEventHandler.h"
#include "host/sdk/CTreeViewWidgetMgr.h"
#include "host/sdk/IControlView.h"
#include "host/sdk/IEvent.h"
#include "host/sdk/IPanelControlData.h"
#include "host/sdk/ITextControlData.h"
#include "host/sdk/ITreeNodeIDData.h"
#include "host/sdk/ITreeViewController.h"
#include "host/sdk/ITreeViewHierarchyAdapter.h"
#include "host/sdk/ITreeViewMgr.h"
#include "host/sdk/IWidgetParent.h"
#include "host/sdk/NodeIDUtils.h"
#include "host/sdk/ObjectModel.h"
#include "host/sdk/PalettePanelUtils.h"
#include "host/sdk/ResourceRegistry.h"
#include "host/sdk/WidgetClassIDs.h"
#include "host/sdk/WidgetFactory.h"
#include "host/sdk/WidgetImplIDs.h"

namespace {

constexpr uint32 kBase = kTestPrefix + 200;
constexpr WidgetID kPanelID{kBase + 1};
constexpr WidgetID kTreeID{kBase + 2};
constexpr WidgetID kRowType{kBase + 3};
constexpr WidgetID kNameID{kBase + 4};
constexpr ClassID kPanelBoss{kBase + 1};
constexpr ClassID kTreeBoss{kBase + 2};
constexpr ClassID kRowBoss{kBase + 3};
constexpr ImplementationID kAdapterImpl{kBase + 1};
constexpr ImplementationID kWidgetMgrImpl{kBase + 2};
constexpr ImplementationID kRowEHImpl{kBase + 3};
// Second event handler slot on the row boss, holding the host's tree node handler that FrontRowEH
// hands events on to.
constexpr PMIID kDefaultRowEHIID{kBase + 1};
constexpr NodeTypeID kFakeNodeType{kBase + 1};
constexpr RsrcID kPanelRsrc = 2000;
constexpr RsrcID kRowRsrc = 2001;
constexpr RsrcID kIconLeaf = 1001, kIconGroup = 1002, kIconOpen = 1003;

// A node of the fake tree: 0 the root, 1..G the groups, g * kGroupSpan + i
// the leaves of group g (i from 1).
constexpr int64 kGroupSpan = 1'000'000;

class FakeNodeID : public NodeIDClass {
public:
    explicit FakeNodeID(int64 key) : key_(key) {}
    NodeTypeID GetNodeType() const override { return kFakeNodeType; }
    // Orders nodes by key alone.
    int32 Compare(const NodeIDClass* other) const override {
        const int64 o = static_cast<const FakeNodeID*>(other)->key_;
        return key_ < o ? -1 : key_ > o ? 1 : 0;
    }
    NodeIDClass* Clone() const override { return new FakeNodeID(key_); }
    void Read(IPMStream*) override {}
    void Write(IPMStream*) const override {}
    int64 Key() const { return key_; }

private:
    int64 key_;
};

// An empty NodeID gives -1; Node wraps a new FakeNodeID for a key.
int64 KeyOf(const NodeID& node) { return node ? static_cast<const FakeNodeID*>(node.get())->Key() : -1; }
NodeID Node(int64 key) { return NodeID(new FakeNodeID(key)); }

// The shape of the fake tree and what the host asked.
struct FakeTree {
    int64 groups = 2000;
    int64 leaves = 5000;
    int numChildren = 0, nthChild = 0, applies = 0, creates = 0;
    // Only counters and these sets change during a test; the shape fields stay set until a test
    // changes them.
    std::set<int64> childrenListed{};  // parents whose children were enumerated (GetNthChild)
    std::set<int64> countsAsked{};     // nodes whose child count was asked
    std::set<int64> applied{};
    // Keeps groups and leaves, zeroes the counters and empties the sets.
    void ResetCounts() { *this = FakeTree{groups, leaves}; }
} gTree;

class FakeAdapter : public CPMUnknown<ITreeViewHierarchyAdapter> {
public:
    explicit FakeAdapter(Boss* boss) : CPMUnknown<ITreeViewHierarchyAdapter>(boss) {}
    NodeID GetRootNode() const override { return Node(0); }
    // Root and negative keys have no parent; keys 1..groups have the root; a leaf key has its
    // group only when the group is within groups and the leaf index within 1..leaves, else an
    // empty NodeID. For example kGroupSpan * kGroupSpan gives group 1,000,000, past 2000, so no
    // parent.
    NodeID GetParentNode(const NodeID& node) const override {
        const int64 k = KeyOf(node);
        if (k <= 0) return NodeID();
        if (k < kGroupSpan) return k <= gTree.groups ? Node(0) : NodeID();
        const int64 group = k / kGroupSpan, leaf = k % kGroupSpan;
        return group <= gTree.groups && leaf >= 1 && leaf <= gTree.leaves ? Node(group) : NodeID();
    }
    // Root has groups children and any key from 1 to kGroupSpan - 1 has leaves children; leaves
    // have none. Every call is counted and its key noted.
    int32 GetNumChildren(const NodeID& node) const override {
        ++gTree.numChildren;
        const int64 k = KeyOf(node);
        gTree.countsAsked.insert(k);
        return static_cast<int32>(k == 0 ? gTree.groups : (k > 0 && k < kGroupSpan) ? gTree.leaves : 0);
    }
    bool16 ShouldAddNthChild(const NodeID&, int32) const override { return kTrue; }
    // n counts from 0: the root's child n is group n + 1, and group k's child n is k * kGroupSpan
    // + n + 1, so group 5, n 0 gives 5000001.
    NodeID GetNthChild(const NodeID& node, int32 n) const override {
        ++gTree.nthChild;
        const int64 k = KeyOf(node);
        gTree.childrenListed.insert(k);
        return k == 0 ? Node(n + 1) : Node(k * kGroupSpan + n + 1);
    }
    // Inverse of GetNthChild: the key modulo kGroupSpan minus 1, so group 7 gives 6 and 5000001
    // gives 0; -1 when parent does not match.
    int32 GetChildIndex(const NodeID& parent, const NodeID& child) const override {
        return NodeIDUtils::Equal(GetParentNode(child), parent) ? static_cast<int32>(KeyOf(child) % kGroupSpan - 1) : -1;
    }
    NodeID GetGenericNodeID() const override { return Node(0); }
};

// Fills rows like the projects panel does: expander by child count, icon by
// kind and expansion, name text.
class FakeWidgetMgr : public CTreeViewWidgetMgr {
public:
    explicit FakeWidgetMgr(Boss* boss) : CTreeViewWidgetMgr(boss) {}
    // Counts each created row; every row comes from the kRowRsrc view.
    IControlView* CreateWidgetForNode(const NodeID&) const override {
        ++gTree.creates;
        return WidgetFactory::CreateWidget(RsrcSpec{kTestPlugin, kRowRsrc});
    }
    WidgetID GetWidgetTypeForNode(const NodeID&) const override { return kRowType; }
    // 10 per level; GetIndent multiplies by depth, giving 10 for a group, 20 for a leaf and 0 for
    // the root.
    PMReal GetIndentForNode(const NodeID&) const override { return 10.0; }
    // Runs the base first, then counts and fills the row. The child count asked here is why
    // countsAsked grows with every filled row, so ShowsTheRootsChildren checks only that no leaf
    // key is asked.
    bool16 ApplyNodeIDToWidget(const NodeID& node, IControlView* widget, int32 message) const override {
        CTreeViewWidgetMgr::ApplyNodeIDToWidget(node, widget, message);
        ++gTree.applies;
        gTree.applied.insert(KeyOf(node));
        auto* adapter = Sibling<ITreeViewHierarchyAdapter>();
        auto* mgr = Sibling<ITreeViewMgr>();
        InterfacePtr<IPanelControlData> parts(widget, UseDefaultIID());
        // The expander is the row's first child in kRowRsrc; icon and name sit inside the content
        // panel.
        IControlView* expander = parts->GetWidget(0);
        const bool hasChildren = adapter->GetNumChildren(node) > 0;
        expander->Show(hasChildren ? kTrue : kFalse);
        IControlView* icon = parts->FindWidget(WidgetID(kBase + 5), 9999);
        // A group gets the open icon when expanded, else the closed one; a leaf gets kIconLeaf.
        icon->SetRsrcID(hasChildren ? (mgr->IsNodeExpanded(node) ? kIconOpen : kIconGroup) : kIconLeaf);
        InterfacePtr<ITextControlData> name(parts->FindWidget(kNameID, 9999), UseDefaultIID());
        name->SetString(PMString("Node " + std::to_string(KeyOf(node))), kTrue, kTrue);
        return kTrue;
    }
};

// The plug-in's row handler: takes right clicks, passes the rest on to the
// host's handler kept under kDefaultRowEHIID.
class FrontRowEH : public CEventHandler {
public:
    explicit FrontRowEH(Boss* boss) : CEventHandler(boss) {}
    // Left button, button up and SetView go to the host's handler; right button down is recorded
    // with its global point and returns kTrue, so the host's handler never sees it and the row is
    // not selected.
    bool16 LButtonDn(IEvent* e) override { return Default()->LButtonDn(e); }
    bool16 LButtonUp(IEvent* e) override { return Default()->LButtonUp(e); }
    bool16 RButtonDn(IEvent* e) override {
        rightClicks.push_back(e->GlobalWhere());
        return kTrue;
    }
    void SetView(IControlView* view) override { Default()->SetView(view); }
    IEventHandler* Default() const { return Sibling<IEventHandler>(kDefaultRowEHIID); }
    // Shared by all rows; SetUp clears it before each test.
    static inline std::vector<PMPoint> rightClicks;
};

void InstallTestTree() {
    auto& om = ObjectModel::Instance();
    om.RegisterFactory(MakeFactory<FakeAdapter>(kAdapterImpl, "kAdapterImpl"));
    om.RegisterFactory(MakeFactory<FakeWidgetMgr>(kWidgetMgrImpl, "kWidgetMgrImpl"));
    om.RegisterFactory(MakeFactory<FrontRowEH>(kRowEHImpl, "kRowEHImpl"));
    om.DefineClass(kPanelBoss, kPanelWidgetBoss);
    om.DefineClass(kTreeBoss, kTreeViewWidgetBoss);
    om.AddInterface(kTreeBoss, ITreeViewHierarchyAdapter::kDefaultIID, kAdapterImpl);
    om.AddInterface(kTreeBoss, ITreeViewWidgetMgr::kDefaultIID, kWidgetMgrImpl);
    om.DefineClass(kRowBoss, kTreeNodeWidgetBoss);
    om.AddInterface(kRowBoss, IEventHandler::kDefaultIID, kRowEHImpl);
    // The row boss carries two handlers: FrontRowEH as its IEventHandler and the host's
    // kTreeNodeEventHandlerImpl under kDefaultRowEHIID.
    om.AddInterface(kRowBoss, kDefaultRowEHIID, kTreeNodeEventHandlerImpl);

    ViewResource row{.widgetClass = kRowBoss, .frame = PMRect(0, 0, 300, 20)};
    ViewResource content{.widgetClass = kPanelWidgetBoss, .frame = PMRect(16, 0, 300, 20)};
    content.children = {ViewResource{.widgetClass = kIconWidgetBoss, .id = WidgetID(kBase + 5)},
                        ViewResource{.widgetClass = kStaticTextWidgetBoss, .id = kNameID}};
    // The expander comes first and the content panel starts at x 16; each row is 300 x 20.
    row.children = {ViewResource{.widgetClass = kExpanderWidgetBoss}, content};
    ResourceRegistry::RegisterView(RsrcSpec{kTestPlugin, kRowRsrc}, row);

    ViewResource panel{.widgetClass = kPanelBoss, .id = kPanelID, .frame = PMRect(0, 0, 300, 400)};
    // A 200-high tree with 20-high rows puts rows 0..9 in view.
    panel.children = {ViewResource{.widgetClass = kTreeBoss, .id = kTreeID, .frame = PMRect(0, 0, 300, 200)}};
    ResourceRegistry::RegisterView(RsrcSpec{kTestPlugin, kPanelRsrc}, panel);
    ResourceRegistry::RegisterPanel(kTestPlugin, PanelResource{kPanelID, RsrcSpec{kTestPlugin, kPanelRsrc}, "Tree"});
}

class TreeView : public UITest {
protected:
    // gTree is reset after installing and before the panel is shown, so the counts include the
    // first fill of the tree.
    void SetUp() override {
        InstallTestTree();
        gTree = FakeTree{};
        FrontRowEH::rightClicks.clear();
        ASSERT_TRUE(UIDriver::ShowPanel(kPanelID));
        InterfacePtr<IControlView> panel(PalettePanelUtils::QueryPanelByWidgetID(kPanelID));
        InterfacePtr<IPanelControlData> data(panel, UseDefaultIID());
        tree_ = InterfacePtr<IControlView>(data->FindWidget(kTreeID), UseDefaultIID());
        controller_ = InterfacePtr<ITreeViewController>(tree_, UseDefaultIID());
        mgr_ = InterfacePtr<ITreeViewMgr>(tree_, UseDefaultIID());
    }
    // A failed listing is recorded as a test failure, and the rows gathered so far are still
    // returned.
    std::vector<TreeRowDescription> Rows() {
        std::vector<TreeRowDescription> rows;
        EXPECT_TRUE(UIDriver::ListRows(kPanelID, rows));
        return rows;
    }
    InterfacePtr<IControlView> tree_;
    InterfacePtr<ITreeViewController> controller_;
    InterfacePtr<ITreeViewMgr> mgr_;
};

TEST_F(TreeView, ShowsTheRootsChildrenWithoutWalkingCollapsedGroups) {
    const auto rows = Rows();
    // 2000 rows, one per group; row i shows group i + 1, so row 41 is "Node 42".
    ASSERT_EQ(rows.size(), 2000u);
    EXPECT_EQ(gTree.childrenListed, std::set<int64>{0}) << "only the root's children are enumerated";
    EXPECT_EQ(gTree.creates, 2000);
    for (int64 k : gTree.countsAsked) EXPECT_LT(k, kGroupSpan) << "no leaf of a collapsed group is asked about";
    EXPECT_EQ(rows[0].depth, 1);
    EXPECT_TRUE(rows[0].expanderShown);
    EXPECT_FALSE(rows[0].expanded);
    EXPECT_EQ(rows[0].iconRsrcID, kIconGroup);
    EXPECT_EQ(rows[0].iconPlugin, kTestPlugin);
    EXPECT_EQ(rows[41].name, PMString("Node 42"));
    EXPECT_TRUE(rows[9].inView);
    EXPECT_FALSE(rows[10].inView) << "200 high, rows of 20";
}

TEST_F(TreeView, ExpandingOneGroupAsksForItsChildrenOnlyAndRecyclesWidgets) {
    Rows();
    gTree.ResetCounts();
    // Row 4 is group 5: its 5000 leaves and its own row are filled, 5001 applies; groups 4 and 6
    // are not filled again.
    ASSERT_TRUE(UIDriver::ExpandRow(kPanelID, 4));  // group 5
    EXPECT_EQ(gTree.childrenListed, std::set<int64>{5});
    EXPECT_EQ(gTree.applies, 5001) << "its 5000 children and its own row, nothing else";
    EXPECT_EQ(gTree.applied.count(4), 0u);
    EXPECT_EQ(gTree.applied.count(6), 0u);

    auto rows = Rows();
    // 2000 groups plus 5000 leaves; row 5 is the first leaf 5000001 and row 5005 is group 6.
    ASSERT_EQ(rows.size(), 7000u);
    EXPECT_TRUE(rows[4].expanded);
    EXPECT_EQ(rows[4].iconRsrcID, kIconOpen) << "the group's row is filled again";
    EXPECT_EQ(rows[5].depth, 2);
    EXPECT_EQ(rows[5].name, PMString("Node 5000001"));
    EXPECT_FALSE(rows[5].expanderShown);
    EXPECT_EQ(rows[5].iconRsrcID, kIconLeaf);
    EXPECT_EQ(rows[5005].name, PMString("Node 6"));

    // Collapsing and expanding group 5 again makes no new widgets; after that 7000 rows exist,
    // indices 0..6999, so row 7000 fails.
    const int createdBefore = gTree.creates;
    ASSERT_TRUE(UIDriver::CollapseRow(kPanelID, 4));
    EXPECT_EQ(Rows().size(), 2000u);
    EXPECT_EQ(Rows()[4].iconRsrcID, kIconGroup);
    ASSERT_TRUE(UIDriver::ExpandRow(kPanelID, 4));
    EXPECT_EQ(gTree.creates, createdBefore) << "rows that went away lend their widgets";
    EXPECT_FALSE(UIDriver::ExpandRow(kPanelID, 7000)) << "no such row";
}

TEST_F(TreeView, SelectionChangesAreBroadcastOnTheControllerProtocol) {
    Recorder recorder = Recorder::Make();
    recorder.Watch(tree_, ITreeViewController::kDefaultIID);
    Rows();
    // Clicking row 2, node 3, broadcasts once on the controller protocol.
    ASSERT_TRUE(UIDriver::ClickRow(kPanelID, 2));
    ASSERT_EQ(recorder.impl->heard.size(), 1u);
    EXPECT_EQ(recorder.impl->heard[0], (Heard{ClassID(1899), ITreeViewController::kDefaultIID, kTreeID}));
    EXPECT_TRUE(Rows()[2].selected);

    // Moving to row 3 sends two more messages, a deselect and a select; the selected node is group
    // 4.
    ASSERT_TRUE(UIDriver::ClickRow(kPanelID, 3));
    EXPECT_EQ(recorder.impl->heard.size(), 3u) << "deselect all, then select";
    std::vector<NodeID> selected;
    controller_->GetSelectedItems(selected);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(KeyOf(selected[0]), 4);

    // Selecting node 9 with kTrue keeps node 4 selected, so two are selected and one message is
    // added; repeating it adds none and an invalid node fails.
    EXPECT_EQ(controller_->Select(Node(9), kTrue), ITreeViewController::kSelectSucceeded);
    EXPECT_EQ(controller_->Select(Node(9), kTrue), ITreeViewController::kSelectSucceeded);
    EXPECT_EQ(controller_->Select(kInvalidNodeID, kTrue), ITreeViewController::kSelectFailed);
    EXPECT_EQ(recorder.impl->heard.size(), 4u) << "selecting a selected node changes nothing";
    controller_->GetSelectedItems(selected);
    EXPECT_EQ(selected.size(), 2u);

    // Neither call adds a message, and row 3 ends unselected.
    controller_->DeselectAll(kFalse);
    controller_->DeselectAll(kTrue);
    EXPECT_EQ(recorder.impl->heard.size(), 4u);
    EXPECT_FALSE(Rows()[3].selected);
    recorder.Unwatch(tree_, ITreeViewController::kDefaultIID);
}

TEST_F(TreeView, ScrollingToAHiddenLeafExpandsItsGroupAndBringsItIntoView) {
    Rows();
    gTree.ResetCounts();
    // Scrolling to leaf 4990 of group 1500 expands only that group, row 1499; its leaf i lands at
    // row 1499 + i, here 6489, which is in view while row 0 scrolls out.
    const NodeID leaf = Node(1500 * kGroupSpan + 4990);
    mgr_->ScrollToNode(leaf, ITreeViewMgr::kScrollIntoView);
    EXPECT_EQ(gTree.childrenListed, std::set<int64>{1500});
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 7000u);
    EXPECT_TRUE(rows[1499].expanded);
    EXPECT_EQ(rows[1499 + 4990].name, PMString("Node 1500004990"));
    EXPECT_TRUE(rows[1499 + 4990].inView);
    EXPECT_FALSE(rows[0].inView);

    // That key has no parent in the fake tree, so the rows stay at 7000.
    mgr_->ScrollToNode(Node(kGroupSpan * kGroupSpan), ITreeViewMgr::kScrollIntoView);  // under no group of the tree
    EXPECT_EQ(Rows().size(), 7000u);
}

TEST_F(TreeView, IndentIsTheDepthTimesTheIndentPerLevel) {
    InterfacePtr<ITreeViewWidgetMgr> widgets(tree_, UseDefaultIID());
    EXPECT_EQ(widgets->GetIndent(Node(7)), 10.0);
    EXPECT_EQ(widgets->GetIndent(Node(7 * kGroupSpan + 3)), 20.0);
    EXPECT_EQ(widgets->GetIndent(Node(0)), 0.0);
    EXPECT_EQ(widgets->GetIndent(kInvalidNodeID), 0.0);
}

TEST_F(TreeView, TheRowHandlerInFrontTakesRightClicksAndPassesTheRest) {
    Rows();
    // The recorded point is not zero and the row stays unselected; a left click afterwards passes
    // through to the host's handler, which selects it.
    ASSERT_TRUE(UIDriver::RightClickRow(kPanelID, 3));
    ASSERT_EQ(FrontRowEH::rightClicks.size(), 1u);
    EXPECT_FALSE(FrontRowEH::rightClicks[0].IsZero());
    EXPECT_FALSE(Rows()[3].selected) << "the front handler took the right click";

    ASSERT_TRUE(UIDriver::ClickRow(kPanelID, 3));
    EXPECT_TRUE(Rows()[3].selected) << "the host's handler behind it selected the row";
}

TEST_F(TreeView, ClearingAndRebuildingAsksTheAdapterAfresh) {
    Rows();
    // Expands group 1 and selects row 1, its first leaf, before the tree is cleared.
    UIDriver::ExpandRow(kPanelID, 0);
    UIDriver::ClickRow(kPanelID, 1);
    Recorder recorder = Recorder::Make();
    recorder.Watch(tree_, ITreeViewController::kDefaultIID);

    gTree.groups = 3;
    // Clearing drops the selection with one message; ChangeRoot then asks the adapter again,
    // giving three unexpanded, unselected groups.
    mgr_->ClearTree();
    EXPECT_EQ(recorder.impl->heard.size(), 1u) << "the dropped selection is told";
    mgr_->ChangeRoot();
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u) << "expansion is forgotten";
    EXPECT_FALSE(rows[0].selected);

    // Group 2 expands with 2 leaves, 5 rows; after leaves becomes 3, NodeChanged refills it to 6
    // rows.
    gTree.leaves = 2;
    UIDriver::ExpandRow(kPanelID, 1);
    gTree.leaves = 3;
    mgr_->NodeChanged(Node(2), kTrue);
    EXPECT_EQ(Rows().size(), 6u) << "the changed group shows its new child";
    recorder.Unwatch(tree_, ITreeViewController::kDefaultIID);
}

}  // namespace
