#pragma once
// The rows of a tree view; on the tree view's boss. Implemented by the host.
// Main thread only.
//
// The rows are the root's children (the root itself is not shown) and,
// below each expanded node, its children, depth first. The view is built
// from the hierarchy adapter (ITreeViewHierarchyAdapter) when first needed
// and by ChangeRoot. Expanding a node asks the adapter for that node's
// children only; a collapsed subtree is never walked. Expansion is
// remembered per node while the tree is not cleared, so re-expanding a node
// shows its expanded descendants again.
#include "host/sdk/IPMUnknown.h"
#include "host/sdk/NodeIDClass.h"

class ITreeViewMgr : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(311);
    // ScrollToNode's positions.
    enum ScrollPosition { kScrollToTop = 0, kScrollToBottom = 1, kScrollIntoView = 2 };

    // kTrue for an expanded node and for the root.
    virtual bool16 IsNodeExpanded(const NodeID& node) const = 0;
    virtual void ExpandNode(const NodeID& node) = 0;
    virtual void CollapseNode(const NodeID& node) = 0;
    // Drops every row, the remembered expansion and the selection (with a
    // selection-changed broadcast when something was selected). The view
    // stays empty until ChangeRoot or the next need of the rows.
    virtual void ClearTree() = 0;
    // Asks the adapter for its root and builds the rows anew.
    virtual void ChangeRoot() = 0;
    // The node's children, or its row alone, changed: refills the node's row
    // and, with `recursive` and when the node is expanded (or the root),
    // rebuilds the rows below it from the adapter.
    virtual void NodeChanged(const NodeID& node, bool16 recursive = kFalse) = 0;
    // Expands the node's ancestors (from the adapter's parents) so that its
    // row shows, and scrolls the row into view at `position`; nothing for a
    // node that the adapter does not place under the root.
    virtual void ScrollToNode(const NodeID& node, ScrollPosition position = kScrollIntoView) = 0;
};
