/*
 * A pull scanner over XML text. Each call to Next skips processing instructions, comments and
 * CDATA sections, then returns the next start, end or empty-element tag with its name, depth, byte
 * offsets and attributes (given as offsets into the text). A stack of open element names is used
 * to match end tags. It refuses markup declarations, a second root, repeated attributes, and
 * nesting or attribute counts over its limits. Once Fail runs, scanning stops for good and the
 * first reason is kept. Text between tags is never examined. Decode turns a raw attribute value
 * into text, and Encode does the reverse for a given quote.
 */
#include "host/app/scribus/SlaXmlScanner.h"

#include <algorithm>

#include "host/sdk/UTF8Text.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Every byte from 0x80 up counts as a name character, so UTF-8 names pass without being decoded.
bool IsNameChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == ':' || c == '-' || c == '.';
}

// The Char range of XML 1.0: tab, LF and CR, then everything else except the other C0 controls,
// the surrogates, U+FFFE and U+FFFF.
bool IsXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

}  // namespace

// ReadTag refuses repeated names, so at most one attribute can match.
const SlaXmlScanner::Attribute* SlaXmlScanner::Tag::Find(std::string_view attribute) const {
    for (const auto& a : attributes)
        if (a.name == attribute) return &a;
    return nullptr;
}

// Keeps only the first reason and sets done_, so every later Next returns false at once.
bool SlaXmlScanner::Fail(const std::string& why, size_t at) {
    if (error_.empty()) error_ = why + " (at byte " + std::to_string(at) + ")";
    done_ = true;
    return false;
}

// The fault is reported at pos_, the '<' that began the construct, rather than at from.
bool SlaXmlScanner::SkipPast(std::string_view end, size_t from, std::string_view what) {
    const size_t found = text_.find(end, from);
    if (found == std::string_view::npos) return Fail("an unfinished " + std::string(what), pos_);
    pos_ = found + end.size();
    return true;
}

// Returns false both at a clean end and on a fault. At the end of the text, an unclosed element or
// a missing root is a fault.
bool SlaXmlScanner::Next(Tag& tag) {
    while (!done_) {
        const size_t lt = text_.find('<', pos_);
        if (lt == std::string_view::npos) {
            done_ = true;
            if (!open_.empty()) return Fail("the element \"" + std::string(open_.back()) + "\" is not closed", text_.size());
            if (!sawRoot_) return Fail("no root element", text_.size());
            return false;
        }
        pos_ = lt;
        const std::string_view rest = text_.substr(lt);
        if (rest.starts_with("<?")) {
            if (!SkipPast("?>", lt + 2, "processing instruction")) return false;
        } else if (rest.starts_with("<!--")) {
            if (!SkipPast("-->", lt + 4, "comment")) return false;
        } else if (rest.starts_with("<![CDATA[")) {
            // A CDATA section is refused while no element is open.
            if (open_.empty()) return Fail("text outside the root element", lt);
            if (!SkipPast("]]>", lt + 9, "CDATA section")) return false;
        } else if (rest.starts_with("<!")) {
            // Any other "<!" construct, such as <!DOCTYPE, is refused here.
            return Fail("a document type declaration or other markup declaration is not accepted", lt);
        } else {
            return ReadTag(tag);
        }
    }
    return false;
}

// Starts with pos_ at the '<'. On success, pos_ and tag.end are one past the '>'. An end tag takes
// its depth after the pop, so a start tag and its end tag share a depth: in <a><b/></a>, a is at
// 0, b is at 1 and </a> is at 0.
bool SlaXmlScanner::ReadTag(Tag& tag) {
    tag = Tag{};
    tag.begin = pos_;
    size_t i = pos_ + 1;
    const bool isEnd = i < text_.size() && text_[i] == '/';
    if (isEnd) ++i;
    const size_t nameStart = i;
    while (i < text_.size() && IsNameChar(text_[i])) ++i;
    if (i == nameStart) return Fail("a \"<\" that starts no tag", pos_);
    tag.name = text_.substr(nameStart, i - nameStart);
    if (isEnd) {
        while (i < text_.size() && IsSpace(text_[i])) ++i;
        // Only blanks may come between an end tag's name and its '>'.
        if (i >= text_.size() || text_[i] != '>') return Fail("an unfinished end tag", pos_);
        if (open_.empty() || open_.back() != tag.name)
            return Fail("the end tag \"" + std::string(tag.name) + "\" does not match", pos_);
        open_.pop_back();
        tag.kind = Tag::kEnd;
        tag.depth = open_.size();
        tag.end = pos_ = i + 1;
        return true;
    }
    if (open_.empty() && sawRoot_) return Fail("a second root element", pos_);
    while (true) {
        const size_t blankStart = i;
        while (i < text_.size() && IsSpace(text_[i])) ++i;
        if (i >= text_.size()) return Fail("an unfinished tag", pos_);
        if (text_[i] == '>' || (text_[i] == '/' && i + 1 < text_.size() && text_[i + 1] == '>')) break;
        // Each attribute must follow a blank, so a="1"b="2" fails.
        if (i == blankStart) return Fail("attributes must be separated by blanks", i);
        const size_t attrStart = i;
        while (i < text_.size() && IsNameChar(text_[i])) ++i;
        if (i == attrStart) return Fail("a bad attribute name", i);
        const std::string_view name = text_.substr(attrStart, i - attrStart);
        while (i < text_.size() && IsSpace(text_[i])) ++i;
        if (i >= text_.size() || text_[i] != '=') return Fail("an attribute without a value", i);
        ++i;
        while (i < text_.size() && IsSpace(text_[i])) ++i;
        if (i >= text_.size() || (text_[i] != '"' && text_[i] != '\'')) return Fail("an attribute value without quotes", i);
        const char quote = text_[i];
        const size_t valueBegin = i + 1;
        // The value ends at the next matching quote, so the other quote kind may appear inside it.
        const size_t valueEnd = text_.find(quote, valueBegin);
        if (valueEnd == std::string_view::npos) return Fail("an unfinished attribute value", i);
        // '&' is not checked here; references are checked only when Decode runs.
        if (text_.substr(valueBegin, valueEnd - valueBegin).find('<') != std::string_view::npos)
            return Fail("a \"<\" inside an attribute value", valueBegin);
        if (tag.attributes.size() >= kMaxAttributes) return Fail("a tag with too many attributes", pos_);
        tag.attributes.push_back(Attribute{name, valueBegin, valueEnd});
        i = valueEnd + 1;
    }
    // Repeated attributes, found by sorting (a tag may have thousands).
    std::vector<std::string_view> names;
    names.reserve(tag.attributes.size());
    for (const auto& a : tag.attributes) names.push_back(a.name);
    std::sort(names.begin(), names.end());
    // Sorting copies of the names finds repeats in n log n time instead of comparing every pair.
    if (const auto twice = std::adjacent_find(names.begin(), names.end()); twice != names.end())
        return Fail("the attribute \"" + std::string(*twice) + "\" is repeated", pos_);
    tag.depth = open_.size();
    // An empty element leaves the stack unchanged, so only start tags count toward kMaxDepth.
    if (text_[i] == '/') {
        tag.kind = Tag::kEmpty;
        i += 2;
    } else {
        if (open_.size() >= kMaxDepth) return Fail("elements nested too deeply", pos_);
        tag.kind = Tag::kStart;
        open_.push_back(tag.name);
        i += 1;
    }
    // Set by any start or empty tag, so the check above refuses a new element once the stack has
    // emptied again.
    sawRoot_ = true;
    tag.end = pos_ = i;
    return true;
}

// Whitespace follows XML attribute normalization: CR LF, a lone CR, LF and tab each become one
// space, while references such as &#10; give the real character. A reference must end with ';'
// within 12 bytes of the '&'. For example, "a&#x41;b" gives "aAb".
bool SlaXmlScanner::Decode(std::string_view raw, std::string& value, std::string& error) {
    value.clear();
    value.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '\r') {
            value += ' ';
            if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
            continue;
        }
        if (c == '\n' || c == '\t') {
            value += ' ';
            continue;
        }
        if (c != '&') {
            value += c;
            continue;
        }
        const size_t semi = raw.find(';', i);
        if (semi == std::string_view::npos || semi - i > 12) {
            error = "an unfinished \"&\" reference";
            return false;
        }
        const std::string_view ref = raw.substr(i + 1, semi - i - 1);
        if (ref == "amp") value += '&';
        else if (ref == "lt") value += '<';
        else if (ref == "gt") value += '>';
        else if (ref == "quot") value += '"';
        else if (ref == "apos") value += '\'';
        else if (ref.size() >= 2 && ref[0] == '#') {
            // Only a lowercase 'x' marks hex. At most 8 digits keeps code within 32 bits until
            // IsXmlChar checks it.
            const bool hex = ref[1] == 'x';
            const std::string_view digits = ref.substr(hex ? 2 : 1);
            if (digits.empty() || digits.size() > 8) {
                error = "a bad character reference";
                return false;
            }
            char32_t code = 0;
            for (char d : digits) {
                int v = -1;
                if (d >= '0' && d <= '9') v = d - '0';
                else if (hex && d >= 'a' && d <= 'f') v = d - 'a' + 10;
                else if (hex && d >= 'A' && d <= 'F') v = d - 'A' + 10;
                if (v < 0) {
                    error = "a bad character reference";
                    return false;
                }
                code = code * (hex ? 16 : 10) + static_cast<char32_t>(v);
            }
            if (!IsXmlChar(code)) {
                error = "a character reference to a character XML does not allow";
                return false;
            }
            UTF8Text::Append(value, code);
        } else {
            error = "the entity \"&" + std::string(ref.substr(0, 40)) + ";\" is not known";
            return false;
        }
        // Puts i on the ';' so the loop's increment moves past it.
        i = semi;
    }
    return true;
}

// Returns false on invalid UTF-8 or on a character XML forbids, leaving raw partly written. Tab,
// LF and CR become character references so Decode gives them back rather than spaces; for example,
// "a\tb" becomes "a&#9;b".
bool SlaXmlScanner::Encode(std::string_view value, std::string& raw, char quote) {
    raw.clear();
    raw.reserve(value.size() + value.size() / 8);
    for (size_t at = 0; at < value.size();) {
        const size_t start = at;
        char32_t c = 0;
        if (!UTF8Text::Next(value, at, c) || !IsXmlChar(c)) return false;
        switch (c) {
            case '&': raw += "&amp;"; break;
            case '<': raw += "&lt;"; break;
            case '>': raw += "&gt;"; break;
            case '"': raw += "&quot;"; break;
            case '\'':
                // An apostrophe needs escaping only inside single quotes.
                raw += quote == '\'' ? "&apos;" : "'";
                break;
            case '\t': raw += "&#9;"; break;
            case '\n': raw += "&#10;"; break;
            case '\r': raw += "&#13;"; break;
            default: raw.append(value, start, at - start);
        }
    }
    return true;
}
