#pragma once
// Escaping of texts for XML and HTML output, and the check that a text can be
// written into them at all.
#include <string>
#include <string_view>

namespace qlserver {

class Markup {
public:
    // The text with & < > " ' escaped, and tab, line feed and carriage return
    // written as character references so that they survive in attribute values.
    // Other control characters cannot appear in XML 1.0; they become U+FFFD.
    static std::string Escape(std::string_view text);

    // True when `text` is valid UTF-8 without control characters other than
    // tab, line feed and carriage return: the texts the server accepts into its
    // data.
    static bool IsWritable(std::string_view text);
};

}  // namespace qlserver
