#include "store/QLSettingsMerge.h"

#include <algorithm>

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
    const auto count = [](const K2Vector<QLDocumentPathEntry>& list, const QLDocumentPathEntry& e) {
        return std::count(list.begin(), list.end(), e);
    };
    K2Vector<QLDocumentPathEntry> merged = disk;
    // Removed here: as many occurrences as this process dropped, first ones first.
    for (size_t i = 0; i < base.size(); ++i) {
        const QLDocumentPathEntry& e = base[i];
        if (std::find(base.begin(), base.begin() + static_cast<std::ptrdiff_t>(i), e) !=
            base.begin() + static_cast<std::ptrdiff_t>(i))
            continue;  // each distinct entry once
        for (auto dropped = count(base, e) - count(mine, e); dropped > 0; --dropped) {
            const auto at = std::find(merged.begin(), merged.end(), e);
            if (at == merged.end()) break;
            merged.erase(at);
        }
    }
    // Added here: the last occurrences beyond those of `base`, in order.
    for (size_t i = 0; i < mine.size(); ++i) {
        const QLDocumentPathEntry& e = mine[i];
        const auto before = std::count(mine.begin(), mine.begin() + static_cast<std::ptrdiff_t>(i), e);
        if (before >= count(base, e)) merged.push_back(e);
    }
    return merged;
}

}  // namespace QLSettingsMerge
