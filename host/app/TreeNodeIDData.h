/*
 * Declares the per-row node holder: node_ is the tree node the row widget shows, set by the tree
 * manager when it fills the row.
 */
#pragma once
// The host's ITreeNodeIDData (kTreeNodeIDDataImpl).
#include "host/sdk/ITreeNodeIDData.h"
#include "host/sdk/ObjectModel.h"

class TreeNodeIDData : public CPMUnknown<ITreeNodeIDData> {
public:
    explicit TreeNodeIDData(Boss* boss) : CPMUnknown<ITreeNodeIDData>(boss) {}

    void Set(const NodeID& node) override;
    NodeID Get() const override;

private:
    NodeID node_;
};
