#include "store/QLDocumentMenuMap.h"

#include <algorithm>

void QLDocumentMenuMap::AddEntry(ActionID action, const PMString& path) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == action; });
    if (it != entries_.end()) it->second = path;
    else entries_.emplace_back(action, path);
}

PMString QLDocumentMenuMap::GetPath(ActionID action) const {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == action; });
    if (it == entries_.end()) return PMString();
    PMString path = it->second;
    path.SetTranslatable(false);
    return path;
}

ActionID QLDocumentMenuMap::GetNthAction(int32 n) const {
    if (n < 0 || n >= GetEntryCount()) return ActionID();
    return entries_[static_cast<size_t>(n)].first;
}
