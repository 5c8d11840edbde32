#pragma once
// A bounded scanner of the XML of a Scribus document: it walks the text once
// and hands out the element tags in order, each with the byte offsets of the
// tag and of every attribute's raw value, so that a writer can change the
// original text in place. It keeps only the stack of open element names.
//
// Accepted: an XML declaration and processing instructions, comments, CDATA
// sections, elements with single- or double-quoted attributes, text. Refused
// (Next answers false with the reason): a document type declaration (so no
// DTD is loaded and no entity is declared), an entity other than the five
// predefined ones and character references, a "<" inside an attribute value,
// an end tag that does not match, a second root element, an element nested
// deeper than kMaxDepth, a tag with more than kMaxAttributes attributes or a
// repeated attribute, and an unfinished document.
#include <string>
#include <string_view>
#include <vector>

#include "host/sdk/HostTypes.h"

class SlaXmlScanner {
public:
    static constexpr size_t kMaxDepth = 256;
    static constexpr size_t kMaxAttributes = 4096;

    struct Attribute {
        std::string_view name;
        size_t valueBegin = 0;  // the raw value, between the quotes
        size_t valueEnd = 0;
    };
    struct Tag {
        enum Kind { kStart, kEnd, kEmpty };  // <a ...>, </a>, <a .../>
        Kind kind = kStart;
        std::string_view name;
        size_t begin = 0;  // the whole tag, "<" to ">"
        size_t end = 0;
        size_t depth = 0;  // 0 for the root element
        std::vector<Attribute> attributes;

        // The raw value of an attribute, or nullptr.
        const Attribute* Find(std::string_view attribute) const;
    };

    explicit SlaXmlScanner(std::string_view text) : text_(text) {}

    // The next tag; false at the end of the text (Failed() tells whether
    // the document was well formed up to there and complete).
    bool Next(Tag& tag);
    bool Failed() const { return !error_.empty(); }
    // Why the scan stopped, with the byte offset.
    const std::string& Error() const { return error_; }
    std::string_view Text() const { return text_; }

    // An attribute value as the application sees it: references replaced,
    // literal tabs and line ends made blanks ("\r\n" one blank), as XML
    // parsers do. False with the reason for a bad reference.
    static bool Decode(std::string_view raw, std::string& value, std::string& error);
    // A value written for an attribute between `quote`s ('"' or '\''), so
    // that Decode gives it back: "&", "<", ">", '"' (and "'" inside single
    // quotes) and tab, line feed and carriage return as references. False
    // when the value holds bytes XML cannot carry (other control characters,
    // malformed UTF-8).
    static bool Encode(std::string_view value, std::string& raw, char quote = '"');

private:
    bool Fail(const std::string& why, size_t at);
    bool SkipPast(std::string_view end, size_t from, std::string_view what);
    bool ReadTag(Tag& tag);

    std::string_view text_;
    size_t pos_ = 0;
    std::vector<std::string_view> open_;
    bool sawRoot_ = false;
    bool done_ = false;
    std::string error_;
};
