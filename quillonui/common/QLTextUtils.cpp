/*
 * Converts host strings to UTF-8 or platform bytes, marks texts as never translated, shortens
 * texts by whole UTF-8 characters and compares texts without regard to letter case.
 */
#include "quillonui/common/QLTextUtils.h"

#include <algorithm>
#include <cctype>

#include "host/sdk/PlatformEncoding.h"
#include "host/sdk/UTF8Text.h"

std::string QLTextUtils::GetSystemEncodedString(std::string_view utf8) { return PlatformEncoding::FromUTF8(utf8); }

std::string QLTextUtils::PMStringToUTF8(const PMString& text) { return text.GetUTF8String(); }

std::string QLTextUtils::GetXercesCompatibleString(const PMString& text) { return text.GetUTF8String(); }

PMString QLTextUtils::Literal(PMString text) {
    text.SetTranslatable(false);
    return text;
}

// Each call to UTF8Text::Next moves `at` past one character, up to maxCharacters; e.g. "abcdef"
// with 3 leaves `at` at 3, below 6, so the result is "abc…".
PMString QLTextUtils::CutToLength(const PMString& text, size_t maxCharacters) {
    const std::string& bytes = text.GetUTF8String();
    size_t at = 0;
    for (size_t count = 0; at < bytes.size() && count < maxCharacters; ++count) {
        char32_t cp = 0;
        UTF8Text::Next(bytes, at, cp);
    }
    if (at >= bytes.size()) return text;
    PMString cut(std::string_view(bytes).substr(0, at));
    cut.Append("\u2026");
    cut.SetTranslatable(text.IsTranslatable());
    return cut;
}

bool QLTextUtils::EqualIgnoringCase(const PMString& a, const PMString& b) {
    const std::string& x = a.GetUTF8String();
    const std::string& y = b.GetUTF8String();
    // The bytes are compared one by one after tolower, so texts of different byte length are never
    // equal.
    return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](char p, char q) {
        return std::tolower(static_cast<unsigned char>(p)) == std::tolower(static_cast<unsigned char>(q));
    });
}
