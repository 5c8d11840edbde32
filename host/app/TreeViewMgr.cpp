/*
 * Turns the hierarchy adapter's nodes into a flat list of shown rows, each with a node, a depth
 * and a widget on the panel, and with the children of expanded nodes right after their parent. The
 * list is built on first need; expanding, collapsing and node changes splice rows in or out after
 * the node's row. Widgets of removed rows go to a per-type spare pool for reuse, and top_, the
 * first shown row, is clamped after changes.
 */
#include "host/app/TreeViewMgr.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "host/sdk/IControlView.h"
#include "host/sdk/IPanelControlData.h"
#include "host/sdk/ITreeNodeIDData.h"
#include "host/sdk/ITreeViewController.h"
#include "host/sdk/ITreeViewHierarchyAdapter.h"
#include "host/sdk/ITreeViewWidgetMgr.h"

namespace {

// Bounds recursion and ancestor walks, so a cyclic or very deep hierarchy stops.
constexpr int32 kMaxLevels = 10000;
// Row height used until some row widget reports a positive height.
constexpr PMReal kDefaultRowHeight = 20;

}  // namespace

bool16 TreeViewMgr::IsRoot(const NodeID& node) const { return root_ && NodeIDUtils::Equal(node, root_); }

bool16 TreeViewMgr::IsNodeExpanded(const NodeID& node) const {
    if (!node) return kFalse;
    // The root counts as expanded, though it has no row of its own.
    if (IsRoot(node)) return kTrue;
    return expanded_.count(node) ? kTrue : kFalse;
}

void TreeViewMgr::EnsureBuilt() {
    if (!built_) Build();
}

void TreeViewMgr::Build() {
    // Rows are recycled first; expanded_ is kept, so nodes open before open again.
    RemoveRows(0, rows_.size());
    built_ = true;
    auto* adapter = Sibling<ITreeViewHierarchyAdapter>();
    root_ = adapter ? adapter->GetRootNode() : NodeID();
    if (root_) InsertChildren(0, root_, 1);
    ClampTop();
}

void TreeViewMgr::CollectChildren(const NodeID& parent, int32 depth, std::vector<Row>& out) {
    auto* adapter = Sibling<ITreeViewHierarchyAdapter>();
    if (!adapter || depth > kMaxLevels) return;
    const int32 count = adapter->GetNumChildren(parent);
    for (int32 i = 0; i < count; ++i) {
        if (!adapter->ShouldAddNthChild(parent, i)) continue;
        NodeID child = adapter->GetNthChild(parent, i);
        if (!child) continue;
        // Only children in expanded_ are descended into, so with root children A (open) and B the
        // rows are A at depth 1, A's children at 2, then B at 1.
        const bool open = expanded_.count(child) != 0;
        Row row;
        row.node = NodeIDUtils::Copy(child);
        row.depth = depth;
        out.push_back(std::move(row));
        if (open) CollectChildren(child, depth + 1, out);
    }
}

void TreeViewMgr::InsertChildren(size_t at, const NodeID& parent, int32 depth) {
    std::vector<Row> fresh;
    CollectChildren(parent, depth, fresh);
    for (auto& row : fresh) FillRow(row);
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(fresh.begin()),
                 std::make_move_iterator(fresh.end()));
}

void TreeViewMgr::RemoveDescendants(size_t row) {
    size_t end = row + 1;
    while (end < rows_.size() && rows_[end].depth > rows_[row].depth) ++end;
    RemoveRows(row + 1, end);
}

void TreeViewMgr::RemoveRows(size_t from, size_t to) {
    if (from >= to) return;
    for (size_t i = from; i < to; ++i) Recycle(rows_[i]);
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(from), rows_.begin() + static_cast<std::ptrdiff_t>(to));
}

void TreeViewMgr::Recycle(Row& row) {
    if (!row.widget) return;
    if (auto* panel = Sibling<IPanelControlData>()) panel->RemoveWidget(row.widget);
    // Spares are keyed by the row's type, so FillRow reuses only a widget of the same type.
    spare_[row.type].push_back(std::move(row.widget));
}

void TreeViewMgr::FillRow(Row& row) {
    auto* widgets = Sibling<ITreeViewWidgetMgr>();
    if (!widgets) return;
    if (!row.widget) {
        // A row that already has a widget keeps it and is only refilled.
        row.type = widgets->GetWidgetTypeForNode(row.node);
        auto spare = spare_.find(row.type);
        if (spare != spare_.end() && !spare->second.empty()) {
            row.widget = std::move(spare->second.back());
            spare->second.pop_back();
        } else {
            row.widget.reset(widgets->CreateWidgetForNode(row.node));
        }
        // With no widget made, the row stays unfilled.
        if (!row.widget) return;
        if (auto* panel = Sibling<IPanelControlData>()) panel->AddWidget(row.widget);
    }
    InterfacePtr<ITreeNodeIDData> data(row.widget, UseDefaultIID());
    if (data) data->Set(row.node);
    widgets->ApplyNodeIDToWidget(row.node, row.widget, 0);
}

void TreeViewMgr::ExpandNode(const NodeID& nodeIn) {
    NodeID node = NodeIDUtils::Copy(nodeIn);  // the argument may be a row's, which moves
    if (!node) return;
    EnsureBuilt();
    // The mark is set even when the node has no row, so the node shows open once its parent is
    // expanded.
    if (IsRoot(node) || expanded_.count(node)) return;
    expanded_.insert(NodeIDUtils::Copy(node));
    const int32 row = FindRow(node);
    if (row < 0) return;
    InsertChildren(static_cast<size_t>(row) + 1, node, rows_[static_cast<size_t>(row)].depth + 1);
    FillRow(rows_[static_cast<size_t>(row)]);
}

void TreeViewMgr::CollapseNode(const NodeID& nodeIn) {
    NodeID node = NodeIDUtils::Copy(nodeIn);
    if (!node || IsRoot(node)) return;
    EnsureBuilt();
    auto it = expanded_.find(node);
    if (it == expanded_.end()) return;
    // Likewise the mark is cleared even when the node has no row.
    expanded_.erase(it);
    const int32 row = FindRow(node);
    if (row < 0) return;
    RemoveDescendants(static_cast<size_t>(row));
    FillRow(rows_[static_cast<size_t>(row)]);
    // Fewer rows can leave top_ past the end.
    ClampTop();
}

void TreeViewMgr::ClearTree() {
    RemoveRows(0, rows_.size());
    expanded_.clear();
    root_.reset();
    // The next query rebuilds from the adapter with no node but the root expanded.
    built_ = false;
    top_ = 0;
    if (auto* controller = Sibling<ITreeViewController>()) controller->DeselectAll(kTrue);
}

void TreeViewMgr::ChangeRoot() { Build(); }

void TreeViewMgr::NodeChanged(const NodeID& nodeIn, bool16 recursive) {
    NodeID node = NodeIDUtils::Copy(nodeIn);
    if (!node) return;
    if (!built_) return;  // built from the adapter when first needed
    if (IsRoot(node)) {
        // For the root only a recursive change matters, and it rebuilds everything.
        if (recursive) Build();
        return;
    }
    const int32 row = FindRow(node);
    if (row < 0) return;
    const size_t at = static_cast<size_t>(row);
    // Only a recursive change of an expanded node re-reads its children; the node's row is
    // refilled in every case.
    if (recursive && expanded_.count(node)) {
        RemoveDescendants(at);
        InsertChildren(at + 1, node, rows_[at].depth + 1);
    }
    FillRow(rows_[at]);
    ClampTop();
}

void TreeViewMgr::ScrollToNode(const NodeID& nodeIn, ScrollPosition position) {
    NodeID node = NodeIDUtils::Copy(nodeIn);
    auto* adapter = Sibling<ITreeViewHierarchyAdapter>();
    if (!node || !adapter) return;
    EnsureBuilt();
    if (!root_ || IsRoot(node)) return;
    // The ancestors below the root, nearest first.
    std::vector<NodeID> ancestors;
    NodeID current = NodeIDUtils::Copy(node);
    // A null parent or more than kMaxLevels steps means the node is not under this root, and
    // nothing scrolls.
    for (int32 level = 0;; ++level) {
        if (level > kMaxLevels) return;
        NodeID parent = adapter->GetParentNode(current);
        if (!parent) return;  // not under the root
        if (IsRoot(parent)) break;
        ancestors.push_back(NodeIDUtils::Copy(parent));
        current = std::move(parent);
    }
    // Outermost first, so each ancestor's row exists when it is expanded.
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) ExpandNode(*it);
    const int32 row = FindRow(node);
    if (row < 0) return;
    const int32 capacity = GetShownRowCapacity();
    switch (position) {
        case kScrollToTop: top_ = row; break;
        // Row 12 with capacity 5 gives top_ 8, the node last in view; kScrollIntoView moves top_
        // only when the row is outside the window.
        case kScrollToBottom: top_ = row - capacity + 1; break;
        case kScrollIntoView:
            if (row < top_) top_ = row;
            else if (row >= top_ + capacity) top_ = row - capacity + 1;
            break;
    }
    ClampTop();
}

int32 TreeViewMgr::GetRowCount() {
    EnsureBuilt();
    return static_cast<int32>(rows_.size());
}

// Out-of-range rows give kInvalidNodeID, depth 0 or null; unlike GetRowCount, these getters don't
// build the tree.
const NodeID& TreeViewMgr::GetRowNode(int32 row) const {
    return row >= 0 && row < static_cast<int32>(rows_.size()) ? rows_[static_cast<size_t>(row)].node : kInvalidNodeID;
}

int32 TreeViewMgr::GetRowDepth(int32 row) const {
    return row >= 0 && row < static_cast<int32>(rows_.size()) ? rows_[static_cast<size_t>(row)].depth : 0;
}

IControlView* TreeViewMgr::GetRowWidget(int32 row) const {
    return row >= 0 && row < static_cast<int32>(rows_.size()) ? rows_[static_cast<size_t>(row)].widget.get() : nullptr;
}

int32 TreeViewMgr::FindRow(const NodeID& node) const {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (NodeIDUtils::Equal(rows_[i].node, node)) return static_cast<int32>(i);
    return -1;
}

int32 TreeViewMgr::GetShownRowCapacity() const {
    PMReal rowHeight = kDefaultRowHeight;
    for (const auto& row : rows_) {
        // The first widget with a positive height sets the height taken for every row.
        if (row.widget && row.widget->GetFrame().Height() > 0) {
            rowHeight = row.widget->GetFrame().Height();
            break;
        }
    }
    auto* view = Sibling<IControlView>();
    const PMReal height = view ? view->GetFrame().Height() : 0;
    // A 95 high view over 20 high rows gives 4; no view gives 1.
    return std::max<int32>(1, static_cast<int32>(std::floor(height / rowHeight)));
}

void TreeViewMgr::ClampTop() {
    // 10 rows with capacity 4 allow top_ from 0 to 6; fewer rows than capacity allow only 0.
    const int32 last = std::max<int32>(0, static_cast<int32>(rows_.size()) - GetShownRowCapacity());
    top_ = std::clamp(top_, 0, last);
}
