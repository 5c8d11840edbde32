#pragma once
// What the host reads from the text of a Scribus document (.sla): the pages,
// facing pages, the numbering sections, the placed files (PFILE of page,
// master and inline objects, groups included) and the document item
// attributes, each with the byte offsets a writer needs to change the text
// in place. Read with SlaXmlScanner, so the limits and refusals of the
// scanner hold, and with caps on what is kept (kMax...).
#include <string>
#include <string_view>
#include <vector>

#include "host/sdk/HostTypes.h"

class SlaFile {
public:
    static constexpr size_t kMaxSections = 10000;
    static constexpr size_t kMaxImages = 100000;
    static constexpr size_t kMaxItemAttributes = 100000;
    // The largest .sla read (bytes).
    static constexpr size_t kMaxFileSize = 256u << 20;

    struct Section {
        int32 number = 0;  // Scribus's key; the lowest key wins where sections overlap
        int32 from = 0;    // 0-based page indexes, both included
        int32 to = 0;
        std::string type;  // "Type_1_2_3", "Type_i_ii_iii", ...
        int64 start = 1;
        bool reversed = false;
        bool active = true;
        char32_t fillChar = 0;  // 0: no padding
        int32 fieldWidth = 0;
    };
    struct Image {
        std::string path;       // PFILE as the application sees it
        size_t valueBegin = 0;  // its raw value in the text
        size_t valueEnd = 0;
        char quote = '"';   // the quotes around it
        int32 page = 0;     // 0-based OwnPage; -1 when on no page
        bool master = false;
    };
    struct ItemAttribute {
        std::string name;
        std::string value;
        size_t begin = 0;  // the whole element
        size_t end = 0;
        size_t valueBegin = 0;  // the raw Value, when it has one
        size_t valueEnd = 0;
        char quote = '"';
        bool hasValue = false;
    };
    // Where new item attributes go.
    enum class AttributesAt {
        kInside,    // before the end tag of <DocItemAttributes> at `attributesAt`
        kEmptyTag,  // replace <DocItemAttributes/> (attributesAt..attributesEnd)
        kNone,      // no element: after the <DOCUMENT ...> start tag, at attributesAt
    };

    std::string version;       // the root's Version
    int32 pageCount = 0;       // the <PAGE> elements
    int32 declaredPages = 0;   // ANZPAGES
    int32 book = 0;            // BOOK: 0 single pages, 1 facing pages, 2 and 3 folds
    int64 firstNumber = 1;     // FIRSTNUM
    std::vector<Section> sections;
    std::vector<Image> images;
    std::vector<ItemAttribute> itemAttributes;
    AttributesAt attributesKind = AttributesAt::kNone;
    size_t attributesAt = 0;
    size_t attributesEnd = 0;

    // Whether a text is meant as a Scribus document: after an optional
    // byte-order mark, blanks, XML declaration and comments, its first
    // element is a Scribus root (SCRIBUSUTF8NEW). Looks at the start only.
    static bool LooksLikeSla(std::string_view text);

    // False with the reason for a text that is not a well-formed Scribus
    // document or holds more than the caps.
    static bool Parse(std::string_view text, SlaFile& file, std::string& error);
};
