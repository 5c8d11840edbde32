#include "host/sdk/UTF8Text.h"

#include <glib.h>

bool UTF8Text::Next(std::string_view text, size_t& at, char32_t& codePoint) {
    if (at >= text.size()) return false;
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {  // ASCII, NUL included (which GLib reports as cut short)
        codePoint = lead;
        ++at;
        return true;
    }
    const char* p = text.data() + at;
    const gunichar c = g_utf8_get_char_validated(p, static_cast<gssize>(text.size() - at));
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
        ++at;
        return false;
    }
    codePoint = c;
    at += static_cast<size_t>(g_utf8_next_char(p) - p);
    return true;
}

bool UTF8Text::IsValid(std::string_view text) {
    // GLib stops at a NUL byte: the text is checked a NUL-free piece at a time.
    while (!text.empty()) {
        const size_t nul = text.find('\0');
        const std::string_view piece = text.substr(0, nul);
        if (!g_utf8_validate_len(piece.data(), piece.size(), nullptr)) return false;
        if (nul == std::string_view::npos) break;
        text.remove_prefix(nul + 1);
    }
    return true;
}

bool UTF8Text::Append(std::string& out, char32_t codePoint) {
    if (!g_unichar_validate(codePoint)) return false;
    char buffer[6];
    out.append(buffer, static_cast<size_t>(g_unichar_to_utf8(codePoint, buffer)));
    return true;
}
