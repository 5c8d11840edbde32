/*
 * Gives a projects tree-view node an identity made of one node number, which ordering, copying and
 * streaming all act on. Compare orders IDs of another class by node type. Read and Write each move
 * exactly one 32-bit value and must stay matched.
 */
#include "quillonui/QLPanel/QLPanelNodeID.h"

#include <memory>

#include "quillonui/common/QLUIID.h"

NodeTypeID QLPanelNodeID::GetNodeType() const { return kQLUINodeIDNodeType; }

int32 QLPanelNodeID::Compare(const NodeIDClass* other) const {
    const auto* mine = dynamic_cast<const QLPanelNodeID*>(other);
    if (!mine) {
        // A null other is compared as a default-constructed node type.
        const NodeTypeID otherType = other ? other->GetNodeType() : NodeTypeID();
        return GetNodeType() == otherType ? 0 : (GetNodeType() < otherType ? -1 : 1);
    }
    if (nodeNumber_ == mine->nodeNumber_) return 0;
    return nodeNumber_ > mine->nodeNumber_ ? 1 : -1;
}

// The caller owns the returned raw pointer.
NodeIDClass* QLPanelNodeID::Clone() const { return std::make_unique<QLPanelNodeID>(nodeNumber_).release(); }

void QLPanelNodeID::Read(IPMStream* stream) {
    if (stream) stream->XferInt32(nodeNumber_);
}

void QLPanelNodeID::Write(IPMStream* stream) const {
    if (!stream) return;
    // The value is copied into a local because the transfer takes a writable reference, which Read
    // uses to fill the field, and this method is const.
    int32 value = nodeNumber_;
    stream->XferInt32(value);
}
