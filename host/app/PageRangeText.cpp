/*
 * Reads comma-separated page range text into 0-based positions and writes positions back as text.
 * NameIndex maps each prefixed or plain name to the first page that carries it, and "+N" to the
 * Nth page. Parse tries each item first as a single name, then splits it at each dash in turn, so
 * names that contain a dash still work. Format groups consecutive positions into runs and writes
 * each run with prefixed names.
 */
#include "host/app/PageRangeText.h"

#include <optional>
#include <unordered_map>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

class NameIndex {
public:
    explicit NameIndex(const std::vector<PageRangeText::PageNames>& pages) : count_(static_cast<int32>(pages.size())) {
        for (int32 i = 0; i < count_; ++i) {
            // try_emplace keeps the first page when several pages share a name.
            prefixed_.try_emplace(pages[static_cast<size_t>(i)].prefixed, i);
            plain_.try_emplace(pages[static_cast<size_t>(i)].plain, i);
        }
    }

    // The position of the page a name stands for: "+N" by position, else a
    // prefixed name, else a plain name.
    std::optional<int32> Find(std::string_view name) const {
        if (name.empty()) return std::nullopt;
        if (name.front() == '+') {
            const std::string_view digits = name.substr(1);
            // At most nine digits keeps n within int32, since 999,999,999 fits.
            if (digits.empty() || digits.size() > 9) return std::nullopt;
            int32 n = 0;
            for (char c : digits) {
                if (c < '0' || c > '9') return std::nullopt;
                n = n * 10 + (c - '0');
            }
            // "+3" gives position 2, while "+0" and numbers beyond the page count are rejected.
            if (n < 1 || n > count_) return std::nullopt;
            return n - 1;
        }
        const std::string key(name);
        // Prefixed names are tried before plain ones, so one page's prefixed name wins over
        // another page's plain name.
        if (auto it = prefixed_.find(key); it != prefixed_.end()) return it->second;
        if (auto it = plain_.find(key); it != plain_.end()) return it->second;
        return std::nullopt;
    }

private:
    int32 count_;
    std::unordered_map<std::string, int32> prefixed_;
    std::unordered_map<std::string, int32> plain_;
};

}  // namespace

bool PageRangeText::Parse(const std::vector<PageNames>& pages, std::string_view text, std::vector<int32>& positions) {
    positions.clear();
    const NameIndex index(pages);
    // named keeps each page only once, in order of first mention: "3,1-3" gives 2, 0, 1.
    std::vector<bool> named(pages.size(), false);
    std::vector<int32> result;
    auto add = [&](int32 p) {
        if (!named[static_cast<size_t>(p)]) {
            named[static_cast<size_t>(p)] = true;
            result.push_back(p);
        }
    };

    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        const std::string_view item =
            Trim(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        // An empty item, as in "", "1," or "1,,2", fails the whole text and leaves positions
        // empty.
        if (item.empty()) return false;
        if (const auto page = index.Find(item)) {
            add(*page);
        } else {
            bool found = false;
            // Dashes are tried left to right, and the first split where both sides name pages
            // wins. With pages "A-1" and "A-3", "A-1-A-3" fails at the first dash (when "A" names
            // no page) and succeeds at the third.
            for (size_t dash = item.find('-'); dash != std::string_view::npos; dash = item.find('-', dash + 1)) {
                const auto first = index.Find(Trim(item.substr(0, dash)));
                const auto last = index.Find(Trim(item.substr(dash + 1)));
                if (!first || !last) continue;
                // A reversed range fails the whole text rather than trying the next dash.
                if (*last < *first) return false;
                for (int32 p = *first; p <= *last; ++p) add(p);
                found = true;
                break;
            }
            if (!found) return false;
        }
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    positions = std::move(result);
    return true;
}

std::string PageRangeText::Format(const std::vector<PageNames>& pages, const std::vector<int32>& positions,
                                  std::string_view allPages) {
    struct Run {
        int32 first;
        int32 last;
    };
    std::vector<Run> runs;
    for (int32 p : positions) {
        // A run grows only when the next position is exactly one higher, in the order given: 0, 1,
        // 2, 5 gives the runs 0-2 and 5.
        if (!runs.empty() && p == runs.back().last + 1) runs.back().last = p;
        else runs.push_back(Run{p, p});
    }
    // With no positions there are no runs, so the result is an empty string rather than allPages.
    if (runs.size() == 1 && runs[0].first == 0 && runs[0].last + 1 == static_cast<int32>(pages.size()))
        return std::string(allPages);
    std::string out;
    for (const Run& r : runs) {
        if (!out.empty()) out += ',';
        out += pages[static_cast<size_t>(r.first)].prefixed;
        if (r.last != r.first) {
            out += '-';
            out += pages[static_cast<size_t>(r.last)].prefixed;
        }
    }
    return out;
}
