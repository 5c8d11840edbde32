#pragma once
// An array property of a document's XMP metadata with its items, as the host
// program lists them.
#include <string>
#include <vector>

struct XMPArrayProperty {
    std::string namespaceURI;
    std::string path;  // prefix and name ("tracking:jdoe")
    std::vector<std::string> items;
};
