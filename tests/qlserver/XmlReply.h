#pragma once
// Reading the few things the tests look at in the server's XML replies.
#include <optional>
#include <string>

class XmlReply {
public:
    // The value of an attribute of the root element, as written (not
    // unescaped); nothing when the root does not carry it.
    static std::optional<std::string> RootAttribute(const std::string& xml, const std::string& name);
    // The root element's text content, as written.
    static std::string RootText(const std::string& xml);
};
