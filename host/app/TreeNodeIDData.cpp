/*
 * Stores and returns copies of the node, so holder and caller keep separate ones.
 */
#include "host/app/TreeNodeIDData.h"

#include "host/sdk/NodeIDUtils.h"

void TreeNodeIDData::Set(const NodeID& node) { node_ = NodeIDUtils::Copy(node); }

NodeID TreeNodeIDData::Get() const { return NodeIDUtils::Copy(node_); }
