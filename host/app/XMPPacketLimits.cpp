/*
 * Scans the packet once for '<', skipping comments, CDATA sections and processing instructions to
 * their end markers, and counts open elements. A start tag adds one unless it ends in "/>". An end
 * tag takes one off but never goes below zero.
 */
#include "host/app/XMPPacketLimits.h"

namespace {

bool StartsWith(std::string_view text, size_t at, std::string_view prefix) {
    return text.compare(at, prefix.size(), prefix) == 0;
}

// The position just after the first `end` at or after `from`, or npos.
size_t After(std::string_view text, size_t from, std::string_view end) {
    const size_t at = text.find(end, from);
    return at == std::string_view::npos ? at : at + end.size();
}

}  // namespace

bool XMPPacketLimits::Check(std::string_view packet, std::string& why) {
    if (packet.size() > kMaxSize) {
        // kMaxSize is 16 << 20 bytes, so the shift gives 16.
        why = "the packet is larger than " + std::to_string(kMaxSize >> 20) + " MiB";
        return false;
    }
    int depth = 0;
    size_t i = 0;
    while ((i = packet.find('<', i)) != std::string_view::npos) {
        if (StartsWith(packet, i, "<!--")) {
            i = After(packet, i + 4, "-->");
        } else if (StartsWith(packet, i, "<![CDATA[")) {
            i = After(packet, i + 9, "]]>");
        } else if (StartsWith(packet, i, "<?")) {
            i = After(packet, i + 2, "?>");
        } else if (StartsWith(packet, i, "<!")) {
            why = "the packet declares a document type, which XMP metadata does not use";
            return false;
        } else if (StartsWith(packet, i, "</")) {
            if (depth > 0) --depth;
            i = After(packet, i + 2, ">");
        } else {
            // A start tag: to its end, outside quoted attribute values.
            size_t j = i + 1;
            char quote = 0;
            for (; j < packet.size(); ++j) {
                const char c = packet[j];
                if (quote) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            if (j >= packet.size()) break;  // unfinished: the library reports it
            // For "<a/>" the character before '>' is '/', so depth stays; a "<a>" opened inside
            // 512 open elements makes depth 513 and is refused.
            if (packet[j - 1] != '/' && ++depth > kMaxDepth) {
                why = "the packet nests elements more than " + std::to_string(kMaxDepth) + " levels deep";
                return false;
            }
            i = j + 1;
        }
        // After gives npos for an unterminated comment, CDATA section, instruction or end tag; the
        // scan then stops and accepts, leaving the error to the library.
        if (i == std::string_view::npos) break;
    }
    return true;
}
