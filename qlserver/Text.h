#pragma once
// Small text helpers shared by the server's readers.
#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace qlserver {

class Text {
public:
    // The whole of `text` read as a decimal number from `low` to `high`;
    // nothing for an empty text, other characters, or a number out of range.
    template <typename Number>
    static std::optional<Number> ToNumber(std::string_view text, Number low = std::numeric_limits<Number>::lowest(),
                                          Number high = std::numeric_limits<Number>::max()) {
        Number value{};
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || value < low || value > high)
            return std::nullopt;
        return value;
    }

    // `text` with ASCII capitals made small.
    static std::string Lower(std::string_view text);

    // `text` without blanks (space, tab, carriage return) at its ends.
    static std::string_view Trim(std::string_view text);
    static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
};

}  // namespace qlserver
