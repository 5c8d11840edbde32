/*
 * Converts between UTF-8 and the process-wide platform encoding chosen with SetMode. ASCII input
 * is copied unchanged in both directions; in UTF-8 mode the work reduces to replacing malformed
 * bytes; in Mac Roman mode the conversions use tables for bytes 0x80 to 0xFF, built once from
 * iconv on first use. Compare orders texts by their platform bytes, converting only from the first
 * non-ASCII byte on.
 */
#include "host/sdk/PlatformEncoding.h"

#include <iconv.h>

#include <array>
#include <atomic>
#include <cstring>
#include <unordered_map>

#include "host/sdk/UTF8Text.h"

namespace {

// Tables for the upper half of Mac Roman, read once from the C library's
// converter (known there as MACINTOSH).
struct MacRomanTables {
    std::array<char32_t, 128> toUnicode{};
    std::unordered_map<char32_t, unsigned char> fromUnicode;

    MacRomanTables() {
        // If the converter cannot be opened, every upper byte maps to '?'.
        iconv_t cd = iconv_open("UTF-32LE", "MACINTOSH");
        for (int b = 0x80; b <= 0xFF; ++b) {
            char32_t cp = U'?';
            if (cd != reinterpret_cast<iconv_t>(-1)) {
                char in = static_cast<char>(b);
                unsigned char out[8] = {};
                char* inPtr = &in;
                char* outPtr = reinterpret_cast<char*>(out);
                size_t inLeft = 1, outLeft = sizeof out;
                // A byte counts as converted only when iconv succeeds and has written at least 4
                // bytes, one UTF-32 unit; otherwise it stays '?'.
                if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) &&
                    outLeft <= sizeof out - 4) {
                    cp = static_cast<char32_t>(out[0] | (out[1] << 8) | (out[2] << 16) | (out[3] << 24));
                }
                // Resets the converter's shift state before the next byte.
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
            }
            toUnicode[static_cast<size_t>(b - 0x80)] = cp;
            // emplace keeps the first byte stored for a code point, so a later byte with the same
            // character does not replace it.
            fromUnicode.emplace(cp, static_cast<unsigned char>(b));
        }
        if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    }
};

const MacRomanTables& Tables() {
    // Built on first use; the language makes this one-time initialisation thread-safe.
    static const MacRomanTables tables;
    return tables;
}

// Decodes one UTF-8 sequence at s[i]; answers the code point, or -1 for an
// invalid sequence (then one byte is consumed).
long DecodeUTF8(std::string_view s, size_t& i) {
    char32_t cp = 0;
    return UTF8Text::Next(s, i, cp) ? static_cast<long>(cp) : -1;
}

// Relaxed ordering: readers see a whole Mode value, with no ordering against other memory.
std::atomic<PlatformEncoding::Mode> g_mode{PlatformEncoding::Mode::kUTF8};

// Well-formed UTF-8 as it is, each malformed byte as '?'.
std::string CleanUTF8(std::string_view s) {
    // Valid input is copied whole, without the byte-by-byte pass.
    if (UTF8Text::IsValid(s)) return std::string(s);
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const size_t start = i;
        char32_t cp = 0;
        if (UTF8Text::Next(s, i, cp)) out.append(s.substr(start, i - start));
        else out.push_back('?');
    }
    return out;
}

bool IsASCII(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

namespace PlatformEncoding {

Mode GetMode() { return g_mode.load(std::memory_order_relaxed); }

void SetMode(Mode mode) { g_mode.store(mode, std::memory_order_relaxed); }

const char* ModeName(Mode mode) { return mode == Mode::kMacRoman ? "mac-roman" : "utf-8"; }

bool ParseMode(std::string_view name, Mode& mode) {
    for (Mode m : {Mode::kUTF8, Mode::kMacRoman}) {
        if (name == ModeName(m)) {
            mode = m;
            return true;
        }
    }
    return false;
}

std::string FromUTF8(std::string_view utf8) {
    if (IsASCII(utf8)) return std::string(utf8);
    if (GetMode() == Mode::kUTF8) return CleanUTF8(utf8);
    const auto& t = Tables();
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const long cp = DecodeUTF8(utf8, i);
        // Characters below 0x80 are the same byte in Mac Roman, so they skip the table.
        if (cp >= 0 && cp < 0x80) {
            out.push_back(static_cast<char>(cp));
            continue;
        }
        auto it = cp < 0 ? t.fromUnicode.end() : t.fromUnicode.find(static_cast<char32_t>(cp));
        out.push_back(it == t.fromUnicode.end() ? '?' : static_cast<char>(it->second));
    }
    return out;
}

std::string ToUTF8(std::string_view platform) {
    if (IsASCII(platform)) return std::string(platform);
    if (GetMode() == Mode::kUTF8) return CleanUTF8(platform);
    const auto& t = Tables();
    std::string out;
    // Only a starting capacity: each upper byte becomes a multi-byte UTF-8 sequence.
    out.reserve(platform.size() * 2);
    for (char ch : platform) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) out.push_back(ch);
        else UTF8Text::Append(out, t.toUnicode[b - 0x80u]);
    }
    return out;
}

int Compare(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        // From the first non-ASCII byte, both remainders are converted and compared with strcmp,
        // which orders bytes as unsigned char and stops at a zero byte.
        if (ca >= 0x80 || cb >= 0x80) {
            const std::string pa = FromUTF8(a.substr(i));
            const std::string pb = FromUTF8(b.substr(i));
            const int r = std::strcmp(pa.c_str(), pb.c_str());
            return r;
        }
        if (ca == 0 || cb == 0) {
            // A terminator ends the 8-bit text early, as a C string would.
            return ca == cb ? 0 : (ca == 0 ? -1 : 1);
        }
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    // One is a prefix of the other; a zero byte right after the prefix ends
    // the longer text too.
    const std::string_view longer = a.size() > b.size() ? a : b;
    // Example: "ab" against "abc" answers -1, while "ab" against "ab" followed by a zero byte
    // answers 0.
    if (longer[n] == '\0') return 0;
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace PlatformEncoding
