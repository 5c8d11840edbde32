/*
 * Keeps the selected tree nodes as copies in selection order; each mutator calls Changed only when
 * the selection really changed, and Changed broadcasts kTreeSelectionChangedMessage when notify is
 * set.
 */
#include "host/app/TreeViewController.h"

#include <algorithm>

#include "host/sdk/ISubject.h"
#include "host/sdk/NodeIDUtils.h"

void TreeViewController::GetSelectedItems(std::vector<NodeID>& items) const {
    items.clear();
    // Replaces the caller's contents with copies.
    for (const auto& node : selected_) items.push_back(NodeIDUtils::Copy(node));
}

bool16 TreeViewController::IsSelected(const NodeID& node) const {
    return std::any_of(selected_.begin(), selected_.end(), [&](const NodeID& n) { return NodeIDUtils::Equal(n, node); })
               ? kTrue
               : kFalse;
}

void TreeViewController::DeselectAll(bool16 notify) {
    // An empty selection sends no message.
    if (selected_.empty()) return;
    selected_.clear();
    Changed(notify);
}

int32 TreeViewController::Select(const NodeID& node, bool16 notify) {
    // A null node fails; selecting a node already selected succeeds without notifying.
    if (!node) return kSelectFailed;
    if (IsSelected(node)) return kSelectSucceeded;
    selected_.push_back(NodeIDUtils::Copy(node));
    Changed(notify);
    return kSelectSucceeded;
}

void TreeViewController::Deselect(const NodeID& node, bool16 notify) {
    const auto before = selected_.size();
    // Removes every equal entry; nothing is sent when the node was not selected.
    std::erase_if(selected_, [&](const NodeID& n) { return NodeIDUtils::Equal(n, node); });
    if (selected_.size() != before) Changed(notify);
}

void TreeViewController::Changed(bool16 notify) {
    if (auto* subject = Sibling<ISubject>(); subject && notify)
        subject->Change(kTreeSelectionChangedMessage, ITreeViewController::kDefaultIID);
}
