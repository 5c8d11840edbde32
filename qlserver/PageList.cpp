/*
 * Converts between page-list texts and vectors of Range. Parse reads runs separated by commas and
 * checks each one. Format writes ranges back in the same notation, so a parsed list such as " 1 -
 * 4 , 7" comes back as "1-4,7".
 */
#include "qlserver/PageList.h"

#include "qlserver/Text.h"

namespace qlserver {
namespace {

std::optional<int> PageNumber(std::string_view text) { return Text::ToNumber(Text::Trim(text), 1); }

}  // namespace

std::optional<std::vector<PageList::Range>> PageList::Parse(std::string_view text) {
    std::vector<Range> ranges;
    // A text made only of blanks gives an empty list, not a failure.
    if (Text::Trim(text).empty()) return ranges;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view run = text.substr(0, comma);
        const std::size_t dash = run.find('-');
        const auto from = PageNumber(run.substr(0, dash));
        // A run without a dash is a single page with from equal to to, so "7" gives {7,7}. A run
        // such as "3-1" fails the order check below.
        const auto to = dash == std::string_view::npos ? from : PageNumber(run.substr(dash + 1));
        if (!from || !to || *to < *from) return std::nullopt;
        ranges.push_back({*from, *to});
        if (comma == std::string_view::npos) break;
        // A trailing comma leaves an empty last run, and that run fails to parse.
        text.remove_prefix(comma + 1);
    }
    return ranges;
}

std::string PageList::Format(const std::vector<Range>& ranges) {
    std::string text;
    for (const auto& range : ranges) {
        if (!text.empty()) text += ',';
        text += std::to_string(range.from);
        // A single-page range is written as one number, so {7,7} becomes "7".
        if (range.to != range.from) text += "-" + std::to_string(range.to);
    }
    return text;
}

}  // namespace qlserver
