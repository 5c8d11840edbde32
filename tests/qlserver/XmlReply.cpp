/*
 * Reads the root element's start tag by plain string search, skipping an XML declaration if the
 * reply starts with one, and takes an attribute value or the text after that tag from it. Nothing
 * is parsed beyond that: entities stay escaped, and text ends at the next "<". Both readers share
 * the same tag search, so a reply without a closed tag gives no attribute and empty text.
 */
#include "tests/qlserver/XmlReply.h"

namespace {

// The root element's start tag: the first tag after the XML declaration.
std::string RootTag(const std::string& xml) {
    std::size_t start = 0;
    if (xml.rfind("<?xml", 0) == 0) {
        // The '<' search below starts from the "?>" position, so it skips the declaration's own
        // tag.
        start = xml.find("?>");
        if (start == std::string::npos) return {};
    }
    const std::size_t open = xml.find('<', start);
    // Without a '<' the end position is npos too, so the check below returns an empty tag.
    const std::size_t close = open == std::string::npos ? open : xml.find('>', open);
    return close == std::string::npos ? std::string() : xml.substr(open, close - open + 1);
}

}  // namespace

std::optional<std::string> XmlReply::RootAttribute(const std::string& xml, const std::string& name) {
    const std::string tag = RootTag(xml);
    // A blank, newline or tab must come before the name, so "type" does not match inside a longer
    // name such as "filetype".
    for (const char* space : {" ", "\n", "\t"}) {
        const std::string key = space + name + "=\"";
        const std::size_t at = tag.find(key);
        if (at == std::string::npos) continue;
        const std::size_t from = at + key.size();
        const std::size_t end = tag.find('"', from);
        if (end != std::string::npos) return tag.substr(from, end - from);
    }
    return std::nullopt;
}

std::string XmlReply::RootText(const std::string& xml) {
    const std::string tag = RootTag(xml);
    // A self-closing root has no text content.
    if (tag.empty() || tag.ends_with("/>")) return {};
    // The first occurrence of the tag text is the root's own tag; for "<id>42</id>" the text is
    // "42".
    const std::size_t from = xml.find(tag) + tag.size();
    const std::size_t end = xml.find('<', from);
    return xml.substr(from, end == std::string::npos ? std::string::npos : end - from);
}
