// The XMP packet reader: a document's packet passes the host's limits check
// before the XMP library parses it, as on opening a document; nothing the
// check lets through may crash the library or exhaust the stack.
#include <cstdint>
#include <string_view>

#include "host/app/XMPPacketLimits.h"
#include "host/app/XMPToolkit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = XMPToolkit::Start();
    if (!started) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    if (!XMPPacketLimits::Check(text, why)) return 0;
    XMPToolkit::Guard guard;
    XMPToolkit::Packet packet(xmp_new_empty());
    if (!packet || !xmp_parse(packet.get(), text.data(), text.size())) return 0;
    XMPToolkit::String out;
    (void)xmp_serialize(packet.get(), out.get(), XMP_SERIAL_OMITPACKETWRAPPER, 0);
    return 0;
}
