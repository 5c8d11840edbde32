/*
 * Implements PMString's conversions, number parsing, searching and translation step; the text is
 * kept as UTF-8, offsets are in bytes, and the translatable mark is consumed by Translate and
 * Shown.
 */
#include "host/sdk/PMString.h"

#include <cctype>
#include <climits>

#include "host/sdk/PlatformEncoding.h"
#include "host/sdk/StringTable.h"
#include "host/sdk/UTF8Text.h"

PMString::PMString(std::string_view text, Encoding enc) { SetCString(text, enc); }

void PMString::SetCString(std::string_view text, Encoding enc) {
    // Platform bytes go through PlatformEncoding::ToUTF8; UTF-8 input is stored as given, byte for
    // byte.
    text_ = enc == kEncodingPlatform ? PlatformEncoding::ToUTF8(text) : std::string(text);
}

std::string PMString::GetPlatformString() const { return PlatformEncoding::FromUTF8(text_); }

int32 PMString::GetAsNumber() const {
    size_t i = 0;
    while (i < text_.size() && std::isspace(static_cast<unsigned char>(text_[i]))) ++i;
    bool negative = false;
    if (i < text_.size() && (text_[i] == '-' || text_[i] == '+')) negative = text_[i++] == '-';
    int64 value = 0;
    bool any = false;
    for (; i < text_.size() && std::isdigit(static_cast<unsigned char>(text_[i])); ++i) {
        any = true;
        // Once the value passes INT32_MAX + 1 further digits are skipped, so an overlong number
        // cannot overflow int64 and still clamps below, while "-2147483648" stays exact.
        if (value <= static_cast<int64>(INT32_MAX) + 1) value = value * 10 + (text_[i] - '0');
    }
    if (!any) return 0;
    if (negative) value = -value;
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32>(value);
}

int32 PMString::CharCount() const {
    // A malformed byte counts as one character, as it reads as one
    // replacement character.
    int32 n = 0;
    char32_t c = 0;
    for (size_t at = 0; at < text_.size(); ++n) UTF8Text::Next(text_, at, c);
    return n;
}

int32 PMString::IndexOfString(const PMString& s, int32 start) const {
    if (start < 0 || static_cast<size_t>(start) > text_.size()) return -1;
    const auto pos = text_.find(s.text_, static_cast<size_t>(start));
    return pos == std::string::npos ? -1 : static_cast<int32>(pos);
}

PMString PMString::Substring(int32 start, int32 count) const {
    // A start at or past the end gives a fresh empty string with the default mark, not the
    // source's mark.
    if (start < 0 || static_cast<size_t>(start) >= text_.size()) return PMString();
    const size_t n = count < 0 ? std::string::npos : static_cast<size_t>(count);
    PMString out(std::string_view(text_).substr(static_cast<size_t>(start), n));
    out.translatable_ = translatable_;
    return out;
}

void PMString::Translate() {
    if (translatable_) {
        if (const std::string* t = StringTable::Lookup(text_)) text_ = *t;
    }
    // The mark is cleared even when the table has no entry, so a second Translate never looks up
    // an already translated text.
    translatable_ = false;
}

PMString PMString::Shown() const {
    PMString s(*this);
    s.Translate();
    return s;
}
