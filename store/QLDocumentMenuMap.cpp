/*
 * Keeps entries_ in insertion order, with positions_ mapping each action to its index there, so
 * GetPath is a hash lookup while GetNthAction follows the order added.
 */
#include "store/QLDocumentMenuMap.h"

void QLDocumentMenuMap::AddEntry(ActionID action, const PMString& path) {
    // try_emplace inserts only for a new action; a repeated action keeps its first position, and
    // only its path changes.
    const auto [at, added] = positions_.try_emplace(action, entries_.size());
    if (added) entries_.emplace_back(action, path);
    else entries_[at->second].second = path;
}

PMString QLDocumentMenuMap::GetPath(ActionID action) const {
    const auto at = positions_.find(action);
    if (at == positions_.end()) return PMString();
    PMString path = entries_[at->second].second;
    path.SetTranslatable(false);
    return path;
}

ActionID QLDocumentMenuMap::GetNthAction(int32 n) const {
    if (n < 0 || n >= GetEntryCount()) return ActionID();
    return entries_[static_cast<size_t>(n)].first;
}
