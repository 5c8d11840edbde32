#pragma once
// Transcoding between the XML parser's UTF-16 texts and the plug-in's texts.
// Every text taken from a parsed document passes from UTF-16 through UTF-8
// to the platform's 8-bit encoding (UTF-8 on this host, Mac Roman on the Mac
// host) before it is compared or stored, so it keeps only characters of that
// encoding. All results are
// owned values; nothing needs releasing.
#include <string>
#include <string_view>

#include <xercesc/util/XercesDefs.hpp>

#include "host/sdk/PMString.h"

class XMLStringUtils {
public:
    XMLStringUtils() = delete;

    // UTF-16 to UTF-8; null gives "". A lone surrogate becomes U+FFFD.
    static std::string ToUTF8(const XMLCh* text);
    // UTF-16 to UTF-8 to the platform encoding (QLTextUtils::GetSystemEncodedString).
    static std::string ToPlatform(const XMLCh* text);
    // The platform form of the text as a host string.
    static PMString ToPMString(const XMLCh* text);
    // UTF-8 to the parser's UTF-16 (c_str() gives a const XMLCh*). Invalid
    // UTF-8 bytes become U+FFFD.
    static std::u16string FromUTF8(std::string_view utf8);
};
