#include "store/QLSettingsMerge.h"

#include <cstddef>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace {

// An entry as a key of the counts: its path's text and its project.
using EntryKey = std::pair<std::string_view, int32>;

struct EntryKeyHash {
    size_t operator()(const EntryKey& key) const noexcept {
        return std::hash<std::string_view>{}(key.first) * 31 + std::hash<int32>{}(key.second);
    }
};

EntryKey KeyOf(const QLDocumentPathEntry& e) { return {e.path.GetUTF8String(), e.projectID}; }

}  // namespace

namespace QLSettingsMerge {

QLSettingsData Settings(const QLSettingsData& base, const QLSettingsData& mine, const QLSettingsData& disk) {
    QLSettingsData merged = disk;
#define QL_MERGE_FIELD(Kind, Name, Default, Flags) \
    if (!(mine.Name == base.Name)) merged.Name = mine.Name;
    QL_SETTINGS_FIELDS(QL_MERGE_FIELD)
#undef QL_MERGE_FIELD
    return merged;
}

K2Vector<QLDocumentPathEntry> Paths(const K2Vector<QLDocumentPathEntry>& base,
                                    const K2Vector<QLDocumentPathEntry>& mine,
                                    const K2Vector<QLDocumentPathEntry>& disk) {
    // How often each entry occurs in `base`, less how often in `mine`: what
    // this process dropped (when above 0) or added (when below).
    std::unordered_map<EntryKey, std::ptrdiff_t, EntryKeyHash> dropped;
    for (const QLDocumentPathEntry& e : base) ++dropped[KeyOf(e)];
    for (const QLDocumentPathEntry& e : mine) --dropped[KeyOf(e)];

    // Removed here: as many occurrences as this process dropped, first ones first.
    K2Vector<QLDocumentPathEntry> merged;
    merged.reserve(disk.size() + mine.size());
    for (const QLDocumentPathEntry& e : disk) {
        const auto at = dropped.find(KeyOf(e));
        if (at != dropped.end() && at->second > 0) --at->second;
        else merged.push_back(e);
    }
    // Added here: the last occurrences beyond those of `base`, in order.
    std::unordered_map<EntryKey, std::ptrdiff_t, EntryKeyHash> inBase;
    for (const QLDocumentPathEntry& e : base) ++inBase[KeyOf(e)];
    for (const QLDocumentPathEntry& e : mine) {
        const auto at = inBase.find(KeyOf(e));
        if (at != inBase.end() && at->second > 0) --at->second;
        else merged.push_back(e);
    }
    return merged;
}

}  // namespace QLSettingsMerge
