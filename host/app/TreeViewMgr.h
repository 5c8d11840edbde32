#pragma once
// The host's ITreeViewMgr (kTreeViewMgrImpl): keeps the shown rows of a tree
// view, one node widget per row (children of the tree view's panel), built
// from the hierarchy adapter and filled by the widget manager on the same
// boss. Widgets of rows that go away wait, by widget type, for new rows.
//
// The row functions below are the host program's view of the tree.
#include <map>
#include <set>
#include <vector>

#include "host/sdk/IControlView.h"
#include "host/sdk/ITreeViewMgr.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/NodeIDUtils.h"
#include "host/sdk/ObjectModel.h"


class TreeViewMgr : public CPMUnknown<ITreeViewMgr> {
public:
    explicit TreeViewMgr(Boss* boss) : CPMUnknown<ITreeViewMgr>(boss) {}

    bool16 IsNodeExpanded(const NodeID& node) const override;
    void ExpandNode(const NodeID& node) override;
    void CollapseNode(const NodeID& node) override;
    void ClearTree() override;
    void ChangeRoot() override;
    void NodeChanged(const NodeID& node, bool16 recursive = kFalse) override;
    void ScrollToNode(const NodeID& node, ScrollPosition position = kScrollIntoView) override;

    // The shown rows (built first when needed).
    int32 GetRowCount();
    // The row's node; the invalid node ID out of range.
    const NodeID& GetRowNode(int32 row) const;
    // The root's children have depth 1.
    int32 GetRowDepth(int32 row) const;
    // Not owned; null out of range or for a row without a widget.
    IControlView* GetRowWidget(int32 row) const;
    // -1 when the node is not shown.
    int32 FindRow(const NodeID& node) const;
    // The scrolled view: its first row and how many rows fit.
    int32 GetFirstShownRow() const { return top_; }
    int32 GetShownRowCapacity() const;

private:
    struct Row {
        NodeID node;
        int32 depth = 0;
        InterfacePtr<IControlView> widget;
        WidgetID type;
    };
    struct NodeLess {
        bool operator()(const NodeID& a, const NodeID& b) const { return NodeIDUtils::Less(a, b); }
    };

    void EnsureBuilt();
    void Build();
    bool16 IsRoot(const NodeID& node) const;
    // The rows below `parent` (its children and, under expanded ones, theirs).
    void CollectChildren(const NodeID& parent, int32 depth, std::vector<Row>& out);
    void InsertChildren(size_t at, const NodeID& parent, int32 depth);
    void RemoveDescendants(size_t row);
    void RemoveRows(size_t from, size_t to);
    void FillRow(Row& row);
    void Recycle(Row& row);
    void ClampTop();

    std::vector<Row> rows_;
    std::set<NodeID, NodeLess> expanded_;
    std::map<WidgetID, std::vector<InterfacePtr<IControlView>>> spare_;
    NodeID root_;
    bool built_ = false;
    int32 top_ = 0;
};
