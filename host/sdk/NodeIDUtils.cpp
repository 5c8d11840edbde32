/*
 * Equality and ordering of node IDs, with the invalid ID (no node class) handled before any call
 * on the class.
 */
#include "host/sdk/NodeIDUtils.h"

bool16 NodeIDUtils::Equal(const NodeID& a, const NodeID& b) {
    if (!a || !b) return (!a && !b) ? kTrue : kFalse;
    // Compare is only reached for two IDs of the same node type.
    if (!(a->GetNodeType() == b->GetNodeType())) return kFalse;
    return a->Compare(b.get()) == 0 ? kTrue : kFalse;
}

bool NodeIDUtils::Less(const NodeID& a, const NodeID& b) {
    if (!a || !b) return !a && b;
    if (!(a->GetNodeType() == b->GetNodeType())) return a->GetNodeType() < b->GetNodeType();
    return a->Compare(b.get()) < 0;
}
