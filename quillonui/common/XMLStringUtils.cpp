#include "quillonui/common/XMLStringUtils.h"

#include "host/sdk/PlatformEncoding.h"
#include "quillonui/common/QLTextUtils.h"

namespace {

void AppendUTF16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

constexpr char32_t kReplacement = 0xFFFD;

// True when the text is plain ASCII; then its UTF-8 and Mac Roman forms are
// the text itself, narrowed into `out`.
bool NarrowASCII(const XMLCh* text, std::string& out) {
    const XMLCh* p = text;
    while (*p && *p < 0x80) ++p;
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
        if (cp >= 0xD800 && cp <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<char32_t>(p[1]) - 0xDC00);
            ++p;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        PlatformEncoding::AppendUTF8(out, cp);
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
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        int len = 0;
        char32_t cp = 0;
        if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
        bool ok = len > 0 && i + static_cast<size_t>(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            AppendUTF16(out, kReplacement);
            ++i;
            continue;
        }
        AppendUTF16(out, cp);
        i += static_cast<size_t>(len);
    }
    return out;
}
