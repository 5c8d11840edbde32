/*
 * Turns a project's page ranges into sorted, merged intervals with a total count, and matches a
 * document's page names against them. The constructor drops reversed ranges, sorts by start and
 * merges, and Allows scans the intervals. PagesIn keys the document's pages by their prefixed and
 * plain names and keeps those whose name is an allowed decimal number.
 */
#include "quillonui/send/QLAllowedPages.h"

#include <algorithm>
#include <climits>
#include <map>
#include <optional>
#include <string>

#include "host/sdk/IPageList.h"

namespace {

// The number a page name is in plain decimal ("7", "-3"; not "07", "+7" or
// "7a"), within the 32-bit range; nothing for any other name.
std::optional<int64> DecimalName(const std::string& name) {
    // Eleven characters is the length of "-2147483648", the longest 32-bit decimal; anything
    // longer is out of range already, and the cap keeps stoll from overflowing.
    if (name.empty() || name.size() > 11) return std::nullopt;
    const size_t digits = name[0] == '-' ? 1 : 0;
    if (digits == name.size() || name.find_first_not_of("0123456789", digits) != std::string::npos) return std::nullopt;
    const int64 n = std::stoll(name);
    // The to_string comparison rejects leading zeros and "-0": "07" reads as 7 but prints as "7",
    // so it fails.
    if (n < INT32_MIN || n > INT32_MAX || std::to_string(n) != name) return std::nullopt;
    return n;
}

}  // namespace

QLAllowedPages::QLAllowedPages(const QLPanelNodeData& project) {
    std::vector<std::pair<int64, int64>> ranges;
    for (int32 i = 0; i < project.PageInfoCount(); ++i) {
        const PageInfo& r = project.GetNthPageInfo(i);
        if (r.firstPage <= r.lastPage) ranges.emplace_back(r.firstPage, r.lastPage);
    }
    std::sort(ranges.begin(), ranges.end());
    // Overlapping or touching intervals merge, so [1,3], [4,6], [8,9] become [1,6], [8,9]; the +1
    // is taken in int64.
    for (const auto& r : ranges) {
        if (!ranges_.empty() && r.first <= ranges_.back().second + 1)
            ranges_.back().second = std::max(ranges_.back().second, r.second);
        else
            ranges_.push_back(r);
    }
    // For [1,6] and [8,9] the count is 6 + 2 = 8.
    for (const auto& r : ranges_) count_ += r.second - r.first + 1;
}

bool QLAllowedPages::Allows(int64 number) const {
    return std::any_of(ranges_.begin(), ranges_.end(),
                       [number](const auto& r) { return r.first <= number && number <= r.second; });
}

std::set<UID> QLAllowedPages::PagesIn(const IPageList& pages) const {
    // emplace keeps the first page for a repeated name, so document order decides which page a
    // name stands for.
    std::map<std::string, UID> byPrefixedName, byPlainName;
    for (int32 i = 0; i < pages.GetPageCount(); ++i) {
        const UID page = pages.GetNthPageUID(i);
        byPrefixedName.emplace(pages.GetPageName(page, kTrue).GetUTF8String(), page);
        byPlainName.emplace(pages.GetPageName(page, kFalse).GetUTF8String(), page);
    }
    std::set<UID> allowed;
    for (const auto* names : {&byPrefixedName, &byPlainName}) {
        for (const auto& entry : *names) {
            const std::string& name = entry.first;
            const auto n = DecimalName(name);
            if (!n || !Allows(*n)) continue;
            const auto prefixed = byPrefixedName.find(name);
            // A name found in both maps is visited twice, but the set holds its page once; the
            // page with that prefixed name is preferred over a plain match.
            allowed.insert(prefixed != byPrefixedName.end() ? prefixed->second : byPlainName.at(name));
        }
    }
    return allowed;
}
