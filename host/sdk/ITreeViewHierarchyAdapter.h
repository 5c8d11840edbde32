#pragma once
// The structure of the tree a tree view shows, answered by the plug-in on
// the tree view's boss. The host asks only about the rows it shows: the
// root's children and the children of expanded nodes; it never walks a
// collapsed subtree. Main thread only.
//
// Every answered NodeID is owned by the host; answer the invalid node ID
// (kInvalidNodeID, an empty NodeID) for "no such node".
#include "host/sdk/IPMUnknown.h"
#include "host/sdk/NodeIDClass.h"

class ITreeViewHierarchyAdapter : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(312);

    // The root; the tree view does not show it as a row.
    virtual NodeID GetRootNode() const = 0;
    // The invalid node ID for the root and unknown nodes.
    virtual NodeID GetParentNode(const NodeID& node) const = 0;
    virtual int32 GetNumChildren(const NodeID& node) const = 0;
    // kFalse leaves the child out of the view.
    virtual bool16 ShouldAddNthChild(const NodeID& node, int32 nth) const = 0;
    virtual NodeID GetNthChild(const NodeID& node, int32 nth) const = 0;
    // -1 when `child` is not a child of `parent`.
    virtual int32 GetChildIndex(const NodeID& parent, const NodeID& child) const = 0;
    // A node ID of the adapter's class whose contents do not matter.
    virtual NodeID GetGenericNodeID() const = 0;
};
