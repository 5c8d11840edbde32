#include "qlserver/Markup.h"

#include <glib.h>

namespace qlserver {

std::string Markup::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            case '\t':
                out += "&#9;";
                break;
            case '\n':
                out += "&#10;";
                break;
            case '\r':
                out += "&#13;";
                break;
            default:
                if (static_cast<unsigned char>(ch) < 0x20)
                    out += "&#xFFFD;";
                else
                    out += ch;
        }
    }
    return out;
}

bool Markup::IsWritable(std::string_view text) {
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;  // NUL too
    }
    // Well-formed UTF-8 (GLib's check: no overlong forms, surrogates or code
    // points beyond U+10FFFF), without the non-characters U+FFFE and U+FFFF,
    // which XML does not allow either; in well-formed text their encodings
    // cannot appear as part of another character.
    return g_utf8_validate_len(text.data(), text.size(), nullptr) &&
           text.find("\xEF\xBF\xBE") == std::string_view::npos && text.find("\xEF\xBF\xBF") == std::string_view::npos;
}

}  // namespace qlserver
