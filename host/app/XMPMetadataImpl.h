#pragma once
// IXMPMetadata on kDocBoss, kept in an Exempi packet made on first use. The
// packet is saved with the document in the data block kBlockName (its RDF/XML
// text) and read back when the document opens; a block that is not an XMP
// packet fails the opening.
//
// A packet beyond XMPPacketLimits (nested too deeply, too large) is not handed
// to the library: the document opens without metadata and a warning says
// why, the packet's bytes are kept as they were and saved back unchanged, and
// changes to the metadata are refused (with the reason in GetLastError) so
// that nothing is silently dropped. Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "host/app/XMPArrayProperty.h"
#include "host/app/XMPToolkit.h"
#include "host/sdk/IXMPMetadata.h"
#include "host/sdk/ObjectModel.h"

class XMPMetadataImpl : public CPMUnknown<IXMPMetadata> {
public:
    static constexpr const char* kBlockName = "XMPPacket";

    explicit XMPMetadataImpl(Boss* boss) : CPMUnknown<IXMPMetadata>(boss) {}

    // IXMPMetadata
    bool16 RegisterNamespace(const PMString& namespaceURI, const PMString& suggestedPrefix,
                             PMString& assignedPrefix) override;
    bool16 GetNamespaceURI(const PMString& prefix, PMString& namespaceURI) const override;
    bool16 AppendArrayItem(const PMString& namespaceURI, const PMString& path, const PMString& value,
                           int32 arrayOptions, int32 itemOptions) override;
    int32 CountArrayItems(const PMString& namespaceURI, const PMString& path) const override;
    bool16 GetArrayItem(const PMString& namespaceURI, const PMString& path, int32 index,
                        PMString& value) const override;
    PMString GetPacket() const override;

    // Host side.
    // True once the document has metadata (read from its file or added).
    bool HasMetadata() const { return packet_ != nullptr || !unread_.empty(); }
    // True when the document's packet was kept unread (beyond the limits).
    bool IsKeptUnread() const { return !unread_.empty(); }
    // The packet's text; false when there is no metadata or it cannot be
    // serialised.
    bool Serialize(std::string& text) const;
    // Replaces the metadata with a packet's text; false with the reason, and
    // nothing changed, for a text that is not an XMP packet.
    bool Parse(std::string_view text, std::string& error);
    // Why the last operation failed ("" after a success).
    const std::string& GetLastError() const { return lastError_; }

    // The array properties of the packet with their items, for the host program.
    std::vector<XMPArrayProperty> ListArrays() const;

private:
    bool Fail(const std::string& why) const;
    mutable std::string lastError_;
    XMPToolkit::Packet packet_;
    // A packet beyond the limits, kept as it was read.
    std::string unread_;
    std::string unreadWhy_;
};
