/*
 * Transcodes between the parser's UTF-16 and UTF-8 or platform text. Plain ASCII is narrowed
 * directly; other text is decoded into code points and encoded again, with broken surrogates and
 * bad UTF-8 turned into U+FFFD.
 */
#include "quillonui/common/XMLStringUtils.h"

#include "host/sdk/UTF8Text.h"
#include "quillonui/common/QLTextUtils.h"

namespace {

void AppendUTF16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        // Example: U+1F600 minus 0x10000 is 0xF600; its high ten bits 0x3D give 0xD83D and its low
        // ten bits 0x200 give 0xDE00.
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

constexpr char32_t kReplacement = 0xFFFD;

// True when the text is plain ASCII; then its UTF-8 and platform forms are
// the text itself, narrowed into `out`.
bool NarrowASCII(const XMLCh* text, std::string& out) {
    const XMLCh* p = text;
    while (*p && *p < 0x80) ++p;
    // A non-ASCII unit stops the scan early and `out` stays empty, so the caller does the full
    // transcoding.
    if (*p) return false;
    out.assign(static_cast<size_t>(p - text), '\0');
    for (size_t i = 0; text[i]; ++i) out[i] = static_cast<char>(text[i]);
    return true;
}

}  // namespace

std::string XMLStringUtils::ToUTF8(const XMLCh* text) {
    std::string out;
    if (!text || NarrowASCII(text, out)) return out;
    for (const XMLCh* p = text; *p; ++p) {
        char32_t cp = *p;
        // A high surrogate is combined only with a following low surrogate; reading p[1] stays
        // inside the text because at worst it is the terminator.
        if (cp >= 0xD800 && cp <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<char32_t>(p[1]) - 0xDC00);
            ++p;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        UTF8Text::Append(out, cp);
    }
    return out;
}

std::string XMLStringUtils::ToPlatform(const XMLCh* text) {
    std::string out;
    if (!text || NarrowASCII(text, out)) return out;
    return QLTextUtils::GetSystemEncodedString(ToUTF8(text));
}

PMString XMLStringUtils::ToPMString(const XMLCh* text) {
    return PMString(ToPlatform(text), PMString::kEncodingPlatform);
}

std::u16string XMLStringUtils::FromUTF8(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        char32_t cp = 0;
        // A sequence that Next rejects becomes U+FFFD.
        AppendUTF16(out, UTF8Text::Next(s, i, cp) ? cp : kReplacement);
    }
    return out;
}
