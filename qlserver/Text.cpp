/*
 * Holds the out-of-line text helpers: ASCII lowercasing that leaves other bytes unchanged, and
 * trimming that narrows the view without copying.
 */
#include "qlserver/Text.h"

namespace qlserver {

std::string Text::Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string_view Text::Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace qlserver
