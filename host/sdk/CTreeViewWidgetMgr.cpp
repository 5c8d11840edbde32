/*
 * Writes a node into a widget's ITreeNodeIDData and sets a node's indent to its depth below the
 * hierarchy adapter's root times GetIndentForNode.
 */
#include "host/sdk/CTreeViewWidgetMgr.h"

#include "host/sdk/IControlView.h"
#include "host/sdk/ITreeNodeIDData.h"
#include "host/sdk/ITreeViewHierarchyAdapter.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/NodeIDUtils.h"

bool16 CTreeViewWidgetMgr::ApplyNodeIDToWidget(const NodeID& node, IControlView* widget, int32) const {
    InterfacePtr<ITreeNodeIDData> data(widget, UseDefaultIID());
    if (data) data->Set(node);
    // Answers kTrue even when the widget has no ITreeNodeIDData and nothing was stored.
    return kTrue;
}

PMReal CTreeViewWidgetMgr::GetIndent(const NodeID& node) const {
    auto* adapter = Sibling<ITreeViewHierarchyAdapter>();
    if (!adapter || !node) return 0;
    const NodeID root = adapter->GetRootNode();
    int32 depth = 0;
    NodeID current = NodeIDUtils::Copy(node);
    // The walk stops at a null parent, at the root or at kMaxDepth. The root gives depth 0, and a
    // grandchild of the root gives 2.
    while (current && !NodeIDUtils::Equal(current, root) && depth < kMaxDepth) {
        ++depth;
        current = adapter->GetParentNode(current);
    }
    return depth * GetIndentForNode(node);
}
