/*
 * Keeps a document's XMP metadata in one Exempi packet. For a packet XMPPacketLimits refused, it
 * keeps the unread text with its reason instead. Parse fills this state when the document opens,
 * AppendArrayItem creates the packet on first use, and Serialize and GetPacket turn it back into
 * RDF/XML text. Calls into the library run under an XMPToolkit::Guard, so a failure's printed
 * message becomes the reason recorded through Fail for GetLastError.
 */
#include "host/app/XMPMetadataImpl.h"

#include "host/app/XMPPacketLimits.h"
#include "host/sdk/CAlert.h"
#include "host/sdk/IDocument.h"

namespace {

// Letters and '_' may start a prefix, and digits, '-' and '.' may follow: "x-1" is valid, "1x" and
// "a:b" are not.
bool IsPrefixChar(char c, bool first) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_') return true;
    return !first && ((c >= '0' && c <= '9') || c == '-' || c == '.');
}

bool IsValidPrefix(const std::string& prefix) {
    if (prefix.empty()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (!IsPrefixChar(prefix[i], i == 0)) return false;
    return true;
}

// Our array options as Exempi's; false for options we do not know.
bool ArrayFormOf(int32 options, uint32_t& form) {
    switch (options) {
    case 0: form = 0; return true;
    case IXMPMetadata::kArrayUnordered: form = XMP_PROP_VALUE_IS_ARRAY; return true;
    case IXMPMetadata::kArrayOrdered: form = XMP_PROP_ARRAY_IS_ORDERED; return true;
    case IXMPMetadata::kArrayAlternative: form = XMP_PROP_ARRAY_IS_ALT; return true;
    default: return false;
    }
}

// Marks the text as not translatable, since it comes from the metadata or the library rather than
// from the program's own strings.
PMString Plain(const std::string& text) {
    PMString s(text);
    s.SetTranslatable(false);
    return s;
}

}  // namespace

// Records the reason and returns false, so a failing method can end with return Fail(...); const
// methods may call it because lastError_ is mutable.
bool XMPMetadataImpl::Fail(const std::string& why) const {
    lastError_ = why;
    return false;
}

bool16 XMPMetadataImpl::RegisterNamespace(const PMString& namespaceURI, const PMString& suggestedPrefix,
                                          PMString& assignedPrefix) {
    if (!XMPToolkit::Start()) return Fail("the XMP library does not start");
    std::string prefix = suggestedPrefix.GetUTF8String();
    // A trailing colon is dropped, so "dc:" and "dc" are treated alike.
    if (!prefix.empty() && prefix.back() == ':') prefix.pop_back();
    if (namespaceURI.IsEmpty()) return Fail("no namespace URI given");
    if (!IsValidPrefix(prefix)) return Fail("\"" + prefix + "\" is not a valid namespace prefix");
    XMPToolkit::Guard guard;
    XMPToolkit::String registered;
    if (!xmp_register_namespace(namespaceURI.c_str(), prefix.c_str(), registered.get())) {
        // Exempi answers false when it had to pick another prefix; it still
        // registered the namespace then.
        XMPToolkit::String known;
        // The prefix Exempi kept for the namespace is read back, so assignedPrefix may differ from
        // the suggestion.
        if (!xmp_namespace_prefix(namespaceURI.c_str(), known.get())) return Fail(guard.Reason());
        assignedPrefix = Plain(known.str());
    } else {
        assignedPrefix = Plain(registered.str());
    }
    lastError_.clear();
    return kTrue;
}

bool16 XMPMetadataImpl::GetNamespaceURI(const PMString& prefix, PMString& namespaceURI) const {
    if (!XMPToolkit::Start()) return Fail("the XMP library does not start");
    if (prefix.IsEmpty()) return Fail("no prefix given");
    XMPToolkit::Guard guard;
    XMPToolkit::String uri;
    if (!xmp_prefix_namespace_uri(prefix.c_str(), uri.get()))
        return Fail("the prefix \"" + prefix.GetUTF8String() + "\" is not registered");
    namespaceURI = Plain(uri.str());
    lastError_.clear();
    return kTrue;
}

bool16 XMPMetadataImpl::AppendArrayItem(const PMString& namespaceURI, const PMString& path, const PMString& value,
                                        int32 arrayOptions, int32 itemOptions) {
    if (!XMPToolkit::Start()) return Fail("the XMP library does not start");
    uint32_t form = 0;
    // Only 0 and the three array kinds map to an Exempi form, and any item option is refused.
    if (!ArrayFormOf(arrayOptions, form)) return Fail("unknown array options " + std::to_string(arrayOptions));
    if (itemOptions != 0) return Fail("unknown item options " + std::to_string(itemOptions));
    // Appending to a kept, unread packet is refused because Serialize writes the unread text back
    // and would drop the new item.
    if (!unread_.empty())
        return Fail("the document's XMP metadata could not be read (" + unreadWhy_ +
                    ") and is kept unchanged; nothing can be added to it");
    if (path.IsEmpty()) return Fail("no property path given");
    XMPToolkit::Guard guard;
    if (!xmp_namespace_prefix(namespaceURI.c_str(), nullptr))
        return Fail("the namespace \"" + namespaceURI.GetUTF8String() + "\" is not registered");
    XMPToolkit::Packet fresh;
    // A new packet stays in fresh until the append succeeds, so a failed first append leaves the
    // document without metadata and HasMetadata false.
    if (!packet_) {
        fresh.reset(xmp_new_empty());
        if (!fresh) return Fail(guard.Reason());
    }
    XmpPtr target = packet_ ? packet_.get() : fresh.get();
    if (!xmp_append_array_item(target, namespaceURI.c_str(), path.c_str(), form, value.c_str(), 0))
        return Fail(guard.Reason());
    if (fresh) packet_ = std::move(fresh);
    if (auto* doc = Sibling<IDocument>()) doc->SetModified(kTrue);
    lastError_.clear();
    return kTrue;
}

int32 XMPMetadataImpl::CountArrayItems(const PMString& namespaceURI, const PMString& path) const {
    // No packet or no path counts as zero items. Exempi numbers items from 1, so the loop probes
    // 1, 2, ... until one is missing: with three items it probes four times and returns 3.
    if (!packet_ || path.IsEmpty()) return 0;
    XMPToolkit::Guard guard;
    int32 count = 0;
    while (xmp_get_array_item(packet_.get(), namespaceURI.c_str(), path.c_str(), count + 1, nullptr, nullptr))
        ++count;
    return count;
}

bool16 XMPMetadataImpl::GetArrayItem(const PMString& namespaceURI, const PMString& path, int32 index,
                                     PMString& value) const {
    // Callers use 0-based indexes: index 0 asks Exempi for item 1.
    if (!packet_ || path.IsEmpty() || index < 0) return kFalse;
    XMPToolkit::Guard guard;
    XMPToolkit::String item;
    if (!xmp_get_array_item(packet_.get(), namespaceURI.c_str(), path.c_str(), index + 1, item.get(), nullptr))
        return kFalse;
    value = Plain(item.str());
    return kTrue;
}

bool XMPMetadataImpl::Serialize(std::string& text) const {
    // A kept packet is given back byte for byte, so the saved file keeps metadata the program
    // could not read.
    if (!unread_.empty()) {
        text = unread_;  // saved back as it was read
        return true;
    }
    if (!packet_) return false;
    XMPToolkit::Guard guard;
    XMPToolkit::String out;
    if (!xmp_serialize(packet_.get(), out.get(), XMP_SERIAL_OMITPACKETWRAPPER, 0)) return Fail(guard.Reason());
    text = out.str();
    return true;
}

PMString XMPMetadataImpl::GetPacket() const {
    std::string text;
    // A kept, unread packet is not shown to callers. Like a document without metadata or a failed
    // serialisation, it yields an empty packet's text, or an empty string if even that fails.
    if (unread_.empty() && Serialize(text)) return Plain(text);
    if (!XMPToolkit::Start()) return PMString();
    XMPToolkit::Guard guard;
    XMPToolkit::Packet empty(xmp_new_empty());
    XMPToolkit::String out;
    if (!empty || !xmp_serialize(empty.get(), out.get(), XMP_SERIAL_OMITPACKETWRAPPER, 0)) return PMString();
    return Plain(out.str());
}

bool XMPMetadataImpl::Parse(std::string_view text, std::string& error) {
    if (!XMPToolkit::Start()) {
        error = "the XMP library does not start";
        return false;
    }
    std::string why;
    // Over the limits the text is never given to the library. Parse still returns true so that the
    // document opens, after a warning that names the document when it has one.
    if (!XMPPacketLimits::Check(text, why)) {
        packet_.reset();
        unread_.assign(text);
        unreadWhy_ = why;
        std::string name = "a document";
        if (auto* doc = Sibling<IDocument>()) name = "the document \"" + doc->GetName().GetUTF8String() + "\"";
        CAlert::WarningAlert(Plain("The XMP metadata of " + name + " could not be read: " + why +
                                   ". The document opens without it; the metadata is kept unchanged in the file "
                                   "and nothing can be added to it."));
        return true;
    }
    XMPToolkit::Guard guard;
    XMPToolkit::Packet parsed(xmp_new_empty());
    // On failure packet_ and the unread state stay as they were, and error carries the Guard's
    // reason.
    if (!parsed || !xmp_parse(parsed.get(), text.data(), text.size())) {
        error = "not an XMP packet (" + guard.Reason() + ")";
        return false;
    }
    // A good parse replaces both the packet and any kept unread text.
    packet_ = std::move(parsed);
    unread_.clear();
    unreadWhy_.clear();
    return true;
}

std::vector<XMPArrayProperty> XMPMetadataImpl::ListArrays() const {
    std::vector<XMPArrayProperty> arrays;
    if (!packet_) return arrays;
    XMPToolkit::Guard guard;
    XmpIteratorPtr it = xmp_iterator_new(packet_.get(), nullptr, nullptr, XMP_ITER_PROPERTIES);
    if (!it) return arrays;
    XMPToolkit::String schema, name;
    uint32_t options = 0;
    while (xmp_iterator_next(it, schema.get(), name.get(), nullptr, &options)) {
        const std::string path = name.str();
        // Only top-level arrays are listed: in XMP path syntax a path with '[', '/' or '?' names
        // an item, a field or a qualifier.
        if (XMP_IS_PROP_ARRAY(options) && !path.empty() && path.find_first_of("[/?") == std::string::npos)
            arrays.push_back(XMPArrayProperty{schema.str(), path, {}});
    }
    // The iterator is freed before the items are read. Items are then asked for from 1 upward
    // until Exempi has no such item.
    xmp_iterator_free(it);
    for (XMPArrayProperty& a : arrays) {
        XMPToolkit::String item;
        for (int32 i = 1; xmp_get_array_item(packet_.get(), a.namespaceURI.c_str(), a.path.c_str(), i, item.get(),
                                             nullptr);
             ++i)
            a.items.push_back(item.str());
    }
    return arrays;
}
