#pragma once
// Page-list texts such as "1-4,7,9-12": comma-separated runs, each one page
// number or a first and a last page joined by "-".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qlserver {

class PageList {
public:
    struct Range {
        int from = 0;
        int to = 0;
    };

    // The runs of `text` in their order; "" gives no runs. Nothing (no value) for
    // a text that is not a page list: an empty run, a page below 1 or above
    // 2147483647, a run whose last page lies before its first, other characters.
    // Blanks around numbers are allowed.
    static std::optional<std::vector<Range>> Parse(std::string_view text);

    static std::string Format(const std::vector<Range>& ranges);
};

}  // namespace qlserver
