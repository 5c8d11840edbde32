#pragma once
// The identity the tree view keeps for each shown node. A plug-in derives
// its own node ID class and the tree view clones, compares and streams it.
#include <memory>

#include "host/sdk/IPMStream.h"
#include "host/sdk/PMString.h"

class NodeIDClass {
public:
    virtual ~NodeIDClass() = default;
    virtual NodeTypeID GetNodeType() const = 0;
    // 0 when equal, -1 when this sorts before `other`, 1 after.
    virtual int32 Compare(const NodeIDClass* other) const = 0;
    // A new copy, owned by the caller.
    virtual NodeIDClass* Clone() const = 0;
    virtual void Read(IPMStream* stream) = 0;
    virtual void Write(IPMStream* stream) const = 0;
    virtual PMString GetDescription() const { return PMString(); }
};

// An owned node ID, as the tree view holds them.
using NodeID = std::unique_ptr<NodeIDClass>;
