#pragma once
// The identity the projects tree view keeps for each shown node: the node
// number of the record it stands for. The record itself is looked up in the
// panel data model by that number.
#include "host/sdk/NodeIDClass.h"

class QLPanelNodeID : public NodeIDClass {
public:
    explicit QLPanelNodeID(int32 nodeNumber = 0) : nodeNumber_(nodeNumber) {}

    // Node type kQLUINodeIDNodeType (kQLUIPrefix + 5).
    NodeTypeID GetNodeType() const override;
    // 0 for equal node numbers, 1 when this one is greater, -1 when smaller.
    // A node ID of another class orders by node type.
    int32 Compare(const NodeIDClass* other) const override;
    NodeIDClass* Clone() const override;
    // The node number as one 32-bit integer through the stream's transfer.
    void Read(IPMStream* stream) override;
    void Write(IPMStream* stream) const override;

    int32 GetNodeNumber() const { return nodeNumber_; }

private:
    int32 nodeNumber_;
};
