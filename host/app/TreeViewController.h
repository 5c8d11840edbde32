/*
 * Declares the tree selection: selected_ holds owned copies of the selected nodes, at most one for
 * each node, and the mutators' notify flags default to true.
 */
#pragma once
// The host's ITreeViewController (kTreeViewControllerImpl).
#include <vector>

#include "host/sdk/ITreeViewController.h"
#include "host/sdk/ObjectModel.h"

class TreeViewController : public CPMUnknown<ITreeViewController> {
public:
    explicit TreeViewController(Boss* boss) : CPMUnknown<ITreeViewController>(boss) {}

    void GetSelectedItems(std::vector<NodeID>& items) const override;
    bool16 IsSelected(const NodeID& node) const override;
    void DeselectAll(bool16 notify = kTrue) override;
    int32 Select(const NodeID& node, bool16 notify = kTrue) override;
    void Deselect(const NodeID& node, bool16 notify = kTrue) override;

private:
    // Broadcasts the selection change on the sibling subject when notify is set.
    void Changed(bool16 notify);
    std::vector<NodeID> selected_;
};
