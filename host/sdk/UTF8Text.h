#pragma once
// Strict UTF-8, for every place of the host, its plug-ins and the store that
// reads or writes UTF-8 by the code point (GLib's validation underneath).
// Well-formed means the shortest form of a Unicode scalar value: overlong
// forms, surrogates (U+D800..U+DFFF), code points beyond U+10FFFF, stray
// continuation bytes and sequences cut short are all malformed. A NUL byte is
// a character like any other. Any thread.
#include <cstddef>
#include <string>
#include <string_view>

class UTF8Text {
public:
    // Reads the character at `at`: true with its code point and `at` past
    // it; false for a malformed sequence, with `at` past its first byte only,
    // so that a caller's loop always moves on.
    static bool Next(std::string_view text, size_t& at, char32_t& codePoint);

    // True when the whole text is well-formed.
    static bool IsValid(std::string_view text);

    // Appends the UTF-8 form of `codePoint`; false (and nothing appended) for
    // a surrogate or a value beyond U+10FFFF.
    static bool Append(std::string& out, char32_t codePoint);
};
