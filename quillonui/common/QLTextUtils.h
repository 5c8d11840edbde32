#pragma once
// Text conversions of the plug-in's strings: to the platform's 8-bit system
// encoding and to the UTF-8 bytes that libcurl and the XML parser take; and
// the comparison of names by letters alone.
#include <string>
#include <string_view>

#include "host/sdk/PMString.h"

class QLTextUtils {
public:
    QLTextUtils() = delete;

    // A copy of UTF-8 text in the platform's 8-bit system encoding (UTF-8
    // on this host; in the Mac host's Mac Roman, characters it lacks become
    // '?'). The caller owns the copy.
    static std::string GetSystemEncodedString(std::string_view utf8);
    // The host string as UTF-8 bytes (for libcurl).
    static std::string PMStringToUTF8(const PMString& text);
    // The host string as UTF-8 bytes (for the XML parser and writer).
    static std::string GetXercesCompatibleString(const PMString& text);
    // The text as it is shown, never translated.
    static PMString Literal(PMString text);
    // The text cut after `maxCharacters` whole characters, with "…" in place
    // of the rest; a shorter text as it is.
    static PMString CutToLength(const PMString& text, size_t maxCharacters);
    // Equal texts, letter case of ASCII letters aside (names the user types
    // against names the server or the host gives).
    static bool EqualIgnoringCase(const PMString& a, const PMString& b);
};
