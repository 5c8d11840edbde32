#pragma once
// Base of tree view widget managers. ApplyNodeIDToWidget stores the node in
// the widget's ITreeNodeIDData; GetIndent computes the depth through the
// hierarchy adapter on the same boss (walking GetParentNode up to the root).
// A subclass gives CreateWidgetForNode, GetWidgetTypeForNode and
// GetIndentForNode and calls the base's ApplyNodeIDToWidget first.
#include "host/sdk/ITreeViewWidgetMgr.h"
#include "host/sdk/ObjectModel.h"

class CTreeViewWidgetMgr : public CPMUnknown<ITreeViewWidgetMgr> {
public:
    explicit CTreeViewWidgetMgr(Boss* boss) : CPMUnknown<ITreeViewWidgetMgr>(boss) {}

    bool16 ApplyNodeIDToWidget(const NodeID& node, IControlView* widget, int32 message = 0) const override;
    PMReal GetIndent(const NodeID& node) const override;

    // Levels walked at most before GetIndent gives up (a cycle in the adapter).
    static constexpr int32 kMaxDepth = 10000;
};
