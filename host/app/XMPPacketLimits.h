#pragma once
// The limits a document's XMP packet must keep before it is handed to the
// XMP library, which parses recursively: a packet that nests elements too
// deeply would exhaust the stack. The check is a light scan of the packet's
// tags (comments, processing instructions, CDATA sections and quoted
// attribute values skipped); it does not judge whether the packet is valid
// XML, which is the library's part.
#include <cstddef>
#include <string>
#include <string_view>

class XMPPacketLimits {
public:
    // Deepest element nesting accepted (real packets nest about ten deep).
    static constexpr int kMaxDepth = 512;
    // Largest packet accepted.
    static constexpr size_t kMaxSize = 16u << 20;

    // True when the packet keeps the limits; else false with the reason. A
    // packet that declares a document type (which could expand entities
    // into elements the scan does not see) is refused too: XMP uses none.
    static bool Check(std::string_view packet, std::string& why);
};
