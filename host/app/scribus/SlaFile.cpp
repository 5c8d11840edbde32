/*
 * Reads a Scribus .sla text in one pass over the tags SlaXmlScanner yields, filling an SlaFile
 * with the root's Version, the DOCUMENT attributes, the page count, the numbering sections, the
 * placed files and the document item attributes. Parse tracks its place with a few flags and a
 * counter: whether it is inside DOCUMENT, whether a DocItemAttributes element is open, and how
 * many MASTEROBJECT elements are open. TagReader decodes and range-checks the attributes of the
 * current tag and writes the reason of a fault into the caller's error string, so each failing
 * read only has to return false. Byte offsets are kept beside the decoded values so a writer can
 * splice new text into the same file.
 */
#include "host/app/scribus/SlaFile.h"

#include "host/app/scribus/SlaXmlScanner.h"
#include "host/sdk/IPageList.h"

namespace {

constexpr std::string_view kRoot = "SCRIBUSUTF8NEW";

// Drops any fraction, takes an optional sign, then at most 12 digits, so n cannot overflow int64
// before the range check. For example "-3.7" gives -3, while "" or "1e5" fails. value is written
// only on success.
bool ParseInt(std::string_view text, int64 low, int64 high, int64& value) {
    // Scribus writes plain integers; a fraction (".0") is read as its whole part.
    if (const size_t dot = text.find('.'); dot != std::string_view::npos) text = text.substr(0, dot);
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.size() > 12) return false;
    int64 n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    if (negative) n = -n;
    if (n < low || n > high) return false;
    value = n;
    return true;
}

// Reads the attributes of one tag, decoded, with the reason of a fault.
class TagReader {
public:
    // Holds references only, so the tag and the error string must outlive the reader. error is
    // overwritten by each fault it reports.
    TagReader(std::string_view text, const SlaXmlScanner::Tag& tag, std::string& error)
        : text_(text), tag_(tag), error_(error) {}

    bool Has(std::string_view name) const { return tag_.Find(name) != nullptr; }
    // A missing attribute gives an empty string and true, so callers use Has to tell absence from
    // an empty value. On a decode fault the reason names the attribute, the tag and the byte
    // offset of the value.
    bool Text(std::string_view name, std::string& value) const {
        const auto* a = tag_.Find(name);
        if (!a) {
            value.clear();
            return true;
        }
        std::string why;
        if (SlaXmlScanner::Decode(text_.substr(a->valueBegin, a->valueEnd - a->valueBegin), value, why))
            return true;
        error_ = "the attribute " + std::string(name) + " of <" + std::string(tag_.name) + "> at byte " +
                 std::to_string(a->valueBegin) + ": " + why;
        return false;
    }
    // When the attribute is absent, value is left untouched, so the caller's initial value is the
    // default. A present but empty attribute reaches ParseInt and fails the range check.
    bool Int(std::string_view name, int64 low, int64 high, int64& value) const {
        std::string raw;
        if (!Text(name, raw)) return false;
        if (raw.empty() && !Has(name)) return true;  // keeps the default
        if (ParseInt(raw, low, high, value)) return true;
        error_ = "the attribute " + std::string(name) + " of <" + std::string(tag_.name) + "> at byte " +
                 std::to_string(tag_.begin) + " must be a whole number from " + std::to_string(low) + " to " +
                 std::to_string(high);
        return false;
    }
    // v is seeded with the current value so an absent attribute keeps it. The narrowing cast is
    // exact because every call here passes bounds inside the int32 range.
    bool Int32(std::string_view name, int64 low, int64 high, int32& value) const {
        int64 v = value;
        if (!Int(name, low, high, v)) return false;
        value = static_cast<int32>(v);
        return true;
    }

private:
    std::string_view text_;
    const SlaXmlScanner::Tag& tag_;
    std::string& error_;
};

}  // namespace

// Only the first 4096 bytes are examined, and a prolog item that does not close within them gives
// false. Blanks, processing instructions, comments and a DOCTYPE may come in any order. The first
// element must then be '<' plus the root name followed by a blank, '>' or '/', so a longer name
// that merely starts with the root name is not taken.
bool SlaFile::LooksLikeSla(std::string_view text) {
    text = text.substr(0, 4096);
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("<?")) {
            const size_t end = rest.find("?>");
            if (end == std::string_view::npos) return false;
            i += end + 2;
        } else if (rest.starts_with("<!--")) {
            const size_t end = rest.find("-->");
            if (end == std::string_view::npos) return false;
            i += end + 3;
        } else if (rest.starts_with("<!DOCTYPE")) {
            // Skipped here so that the reader refuses it with its reason.
            const size_t close = rest.find('>');
            const size_t subset = rest.find('[');
            // With an internal subset ('[' before the first '>'), the declaration ends at "]>";
            // otherwise it ends at the first '>'.
            const size_t end = subset < close ? rest.find("]>") : close;
            if (end == std::string_view::npos) return false;
            i += end + (subset < close ? 2 : 1);
        } else {
            return rest.starts_with("<") && rest.substr(1).starts_with(kRoot) && rest.size() > 1 + kRoot.size() &&
                   std::string_view(" \t\r\n>/").find(rest[1 + kRoot.size()]) != std::string_view::npos;
        }
    }
    return false;
}

// file is reset on entry, so after a failure it holds only what was read before the fault.
bool SlaFile::Parse(std::string_view text, SlaFile& file, std::string& error) {
    file = SlaFile{};
    // Checked before any scanning. kMaxFileSize >> 20 gives the cap in MiB, which is 256.
    if (text.size() > kMaxFileSize) {
        error = "the file is larger than " + std::to_string(kMaxFileSize >> 20) + " MiB";
        return false;
    }
    SlaXmlScanner scanner(text);  // a byte-order mark is text before the root, skipped
    SlaXmlScanner::Tag tag;
    bool sawDocument = false;
    bool inDocument = false;
    bool inDocAttributes = false;
    // Counts open MASTEROBJECT start tags at any depth, so a PFILE on an object nested inside one
    // is marked as master.
    int32 masterDepth = 0;
    while (scanner.Next(tag)) {
        const bool opens = tag.kind != SlaXmlScanner::Tag::kEnd;
        // Depth 0 holds only the root's start and end tags. The scanner refuses a second root, so
        // Version is read once.
        if (tag.depth == 0) {
            if (opens && tag.name != kRoot) {
                error = "not a Scribus document (the root element is <" + std::string(tag.name.substr(0, 40)) + ">)";
                return false;
            }
            if (opens) {
                TagReader r(text, tag, error);
                if (!r.Text("Version", file.version)) return false;
            }
            continue;
        }
        // Counted before the DOCUMENT and inDocument checks, so end tags, which never reach the
        // code below, still balance the count.
        if (tag.name == "MASTEROBJECT") {
            if (tag.kind == SlaXmlScanner::Tag::kStart) ++masterDepth;
            else if (tag.kind == SlaXmlScanner::Tag::kEnd) --masterDepth;
        }
        // An empty <DOCUMENT/> counts as seen but leaves inDocument false. Nothing after it is
        // read, pageCount stays 0, and the parse fails at the end.
        if (tag.depth == 1 && tag.name == "DOCUMENT") {
            if (tag.kind == SlaXmlScanner::Tag::kEnd) {
                inDocument = false;
                continue;
            }
            if (sawDocument) {
                error = "a second <DOCUMENT> element";
                return false;
            }
            sawDocument = true;
            inDocument = tag.kind == SlaXmlScanner::Tag::kStart;
            TagReader r(text, tag, error);
            if (!r.Int32("ANZPAGES", 0, 1 << 30, file.declaredPages) || !r.Int32("BOOK", 0, 3, file.book) ||
                !r.Int("FIRSTNUM", -(int64{1} << 31), int64{1} << 31, file.firstNumber))
                return false;
            // Until a DocItemAttributes element turns up, new attributes are placed right after
            // the DOCUMENT start tag.
            file.attributesKind = AttributesAt::kNone;
            file.attributesAt = tag.end;
            continue;
        }
        // End tags and tags outside DOCUMENT stop here. The only work done is closing elements
        // that were opened by a start tag.
        if (!inDocument || !opens) {
            // The end tag of a depth-3 ItemAttribute supplies the end offset that its start tag
            // left at 0.
            if (inDocAttributes && tag.kind == SlaXmlScanner::Tag::kEnd && tag.name == "ItemAttribute" &&
                tag.depth == 3 && !file.itemAttributes.empty())
                file.itemAttributes.back().end = tag.end;
            if (inDocAttributes && tag.kind == SlaXmlScanner::Tag::kEnd && tag.name == "DocItemAttributes" &&
                tag.depth == 2) {
                // From here on, new attributes go before this end tag, at its first byte.
                inDocAttributes = false;
                file.attributesKind = AttributesAt::kInside;
                file.attributesAt = tag.begin;
            }
            continue;
        }
        TagReader r(text, tag, error);
        if (tag.depth == 2 && tag.name == "PAGE") {
            // Pre-incremented, so the fault fires on the first PAGE beyond kMaxPageCount.
            if (++file.pageCount > IPageList::kMaxPageCount) {
                error = "the document has more than " + std::to_string(IPageList::kMaxPageCount) + " pages";
                return false;
            }
        } else if (tag.depth == 2 && tag.name == "DocItemAttributes") {
            // An empty element is replaced as a whole, from its '<' to one past its '>'.
            if (tag.kind == SlaXmlScanner::Tag::kEmpty) {
                file.attributesKind = AttributesAt::kEmptyTag;
                file.attributesAt = tag.begin;
                file.attributesEnd = tag.end;
            } else {
                inDocAttributes = true;
            }
        } else if (inDocAttributes && tag.depth == 3 && tag.name == "ItemAttribute") {
            // Checked before anything is decoded, so at most kMaxItemAttributes are kept.
            if (file.itemAttributes.size() >= kMaxItemAttributes) {
                error = "more than " + std::to_string(kMaxItemAttributes) + " document item attributes";
                return false;
            }
            ItemAttribute a;
            if (!r.Text("Name", a.name) || !r.Text("Value", a.value)) return false;
            a.begin = tag.begin;
            a.end = tag.end;
            // 0 marks an element whose end tag has not yet been read.
            if (tag.kind == SlaXmlScanner::Tag::kStart) a.end = 0;  // its end comes with the end tag
            if (const auto* v = tag.Find("Value")) {
                a.hasValue = true;
                a.valueBegin = v->valueBegin;
                a.valueEnd = v->valueEnd;
                // The byte before valueBegin is the quote that the scanner matched. It is kept so
                // a rewritten value can be encoded for that quote.
                a.quote = text[v->valueBegin - 1];
            }
            file.itemAttributes.push_back(std::move(a));
        } else if (tag.depth == 3 && tag.name == "Section") {
            if (file.sections.size() >= kMaxSections) {
                error = "more than " + std::to_string(kMaxSections) + " sections";
                return false;
            }
            Section s;
            // Read as int64 so the range up to 0x10FFFF is checked before the cast to char32_t.
            int64 fill = 0;
            if (!r.Int32("Number", -(int64{1} << 31), (int64{1} << 31) - 1, s.number) ||
                !r.Int32("From", 0, (int64{1} << 31) - 1, s.from) || !r.Int32("To", 0, (int64{1} << 31) - 1, s.to) ||
                !r.Text("Type", s.type) || !r.Int("Start", -(int64{1} << 31), (int64{1} << 32), s.start) ||
                !r.Int("FillChar", 0, 0x10FFFF, fill) || !r.Int32("FieldWidth", 0, 1000, s.fieldWidth))
                return false;
            std::string flag;
            if (!r.Text("Reversed", flag)) return false;
            // Reversed is set only by "1" or "true". Active is cleared only by "0" or "false", so
            // an absent Active means active.
            s.reversed = flag == "1" || flag == "true";
            if (!r.Text("Active", flag)) return false;
            s.active = !(flag == "0" || flag == "false");
            s.fillChar = static_cast<char32_t>(fill);
            file.sections.push_back(std::move(s));
        }
        // Tags inside DocItemAttributes are never searched for PFILE.
        if (inDocAttributes) continue;
        // Any tag inside DOCUMENT whose raw PFILE is non-empty is a placed file, whatever its
        // element name. The cap is checked before decoding.
        if (const auto* pfile = tag.Find("PFILE"); pfile && pfile->valueEnd > pfile->valueBegin) {
            if (file.images.size() >= kMaxImages) {
                error = "more than " + std::to_string(kMaxImages) + " placed files";
                return false;
            }
            Image image;
            if (!r.Text("PFILE", image.path)) return false;
            image.valueBegin = pfile->valueBegin;
            image.valueEnd = pfile->valueEnd;
            image.quote = text[pfile->valueBegin - 1];
            image.master = masterDepth > 0 || tag.name == "MASTEROBJECT";
            int64 page = -1;
            if (!r.Int("OwnPage", -(int64{1} << 31), (int64{1} << 31) - 1, page)) return false;
            // An absent OwnPage leaves page at -1. Any value outside 0..kMaxPageCount-1 also
            // becomes -1, meaning no page.
            image.page = page < 0 || page >= IPageList::kMaxPageCount ? -1 : static_cast<int32>(page);
            if (!image.path.empty()) file.images.push_back(std::move(image));
        }
    }
    // The loop also ends on a scanner fault, and Failed tells that apart from a clean end.
    if (scanner.Failed()) {
        error = scanner.Error();
        return false;
    }
    if (!sawDocument) {
        error = "the file has no <DOCUMENT> element";
        return false;
    }
    if (file.pageCount == 0) {
        error = "the document has no pages";
        return false;
    }
    return true;
}
