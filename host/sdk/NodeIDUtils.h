#pragma once
// Operations on tree-view node IDs. A NodeID is valid when it holds a node
// class; the host's invalid node ID holds none.
#include "host/sdk/NodeIDClass.h"

// The host's invalid node ID.
inline const NodeID kInvalidNodeID{};

class NodeIDUtils {
public:
    NodeIDUtils() = delete;

    static bool16 IsValid(const NodeID& node) { return node ? kTrue : kFalse; }
    // A copy (a clone of the node class; the invalid ID for the invalid ID).
    static NodeID Copy(const NodeID& node) { return node ? NodeID(node->Clone()) : NodeID(); }
    static NodeID Copy(const NodeIDClass* node) { return node ? NodeID(node->Clone()) : NodeID(); }
    // Equal: both invalid, or the same node type and Compare answers 0.
    static bool16 Equal(const NodeID& a, const NodeID& b);
    // A strict order: the invalid ID first, then by node type, then Compare.
    static bool Less(const NodeID& a, const NodeID& b);
};
