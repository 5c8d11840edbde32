// The page-range parser: any text against a document with sections, roman
// and prefixed page names; every position it answers is a page of the
// document and appears once, and its text form reads back the same pages.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>
#include <vector>

#include "host/app/PageRangeText.h"

namespace {

const std::vector<PageRangeText::PageNames>& Pages() {
    static const std::vector<PageRangeText::PageNames> pages = [] {
        std::vector<PageRangeText::PageNames> p;
        const char* roman[] = {"i", "ii", "iii", "iv"};
        for (const char* r : roman) p.push_back({r, r});
        for (int i = 1; i <= 12; ++i) p.push_back({std::to_string(i), std::to_string(i)});
        for (int i = 1; i <= 6; ++i) p.push_back({"A" + std::to_string(i), std::to_string(i)});
        return p;
    }();
    return pages;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;  // range boxes hold short texts
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<int32> positions;
    if (!PageRangeText::Parse(Pages(), text, positions)) {
        if (!positions.empty()) std::abort();
        return 0;
    }
    std::set<int32> seen;
    for (const int32 p : positions)
        if (p < 0 || p >= static_cast<int32>(Pages().size()) || !seen.insert(p).second) std::abort();
    if (positions.empty()) return 0;
    std::vector<int32> again;
    const std::string formatted = PageRangeText::Format(Pages(), positions, "All Pages");
    if (formatted != "All Pages" && (!PageRangeText::Parse(Pages(), formatted, again) || again != positions))
        std::abort();
    return 0;
}
