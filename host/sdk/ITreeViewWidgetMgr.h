#pragma once
// Makes and fills the widget of each row a tree view shows; on the tree
// view's boss, given by the plug-in. Base class: CTreeViewWidgetMgr. Main
// thread only.
//
// The host keeps one node widget per shown row. For a new row it reuses a
// widget of the row's type (GetWidgetTypeForNode) from rows that went away,
// or asks CreateWidgetForNode; then it calls ApplyNodeIDToWidget. It calls
// ApplyNodeIDToWidget again for a row whose node was expanded, collapsed or
// changed (ITreeViewMgr::NodeChanged).
#include "host/sdk/IPMUnknown.h"
#include "host/sdk/NodeIDClass.h"
#include "host/sdk/PMPoint.h"

class IControlView;

class ITreeViewWidgetMgr : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(313);

    // A new node widget (a class derived from kTreeNodeWidgetBoss), owned by
    // the caller; null makes a row without a widget.
    virtual IControlView* CreateWidgetForNode(const NodeID& node) const = 0;
    // Widgets of the same type are interchangeable between rows.
    virtual WidgetID GetWidgetTypeForNode(const NodeID& node) const = 0;
    // Fills `widget` for `node`; `message` is the host's reason (0: a new or
    // changed row). kTrue when done.
    virtual bool16 ApplyNodeIDToWidget(const NodeID& node, IControlView* widget, int32 message = 0) const = 0;
    // The indent of one level below the root.
    virtual PMReal GetIndentForNode(const NodeID& node) const = 0;
    // The row's indent: its depth (the root's children have depth 1) times
    // GetIndentForNode(node).
    virtual PMReal GetIndent(const NodeID& node) const = 0;
};
