/*
 * Reads and writes the keyword-fields-texts lines described in RecordLine.h. Parse takes words off
 * the front of the line with NextWord and percent-decodes them with Decode. Format writes each
 * field with EncodeField and each text with EncodeText, escaping exactly what Parse would
 * otherwise split, trim or read as "-". This keeps the round trip exact.
 */
#include "qlserver/RecordLine.h"

#include "qlserver/Text.h"

namespace qlserver {
namespace {

// Takes the next blank-separated word off the front of `rest`.
std::string_view NextWord(std::string_view& rest) {
    // Leading blanks are skipped here; when no word is left, rest becomes empty rather than
    // staying blank.
    rest = Text::Trim(rest);
    std::size_t end = 0;
    while (end < rest.size() && !Text::IsBlank(rest[end])) ++end;
    std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    return word;
}

// -1 marks any character that is not a hex digit of either case.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// '|' (0x7C) becomes "%7C": a "%" and two capital hex digits.
void AppendEscaped(std::string& out, unsigned char c) {
    static const char kHex[] = "0123456789ABCDEF";
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 0x0F];
}

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

std::string EncodeField(const std::string& field) {
    if (field.empty()) return "-";
    // An empty field is written "-", so a literal "-" is escaped to "%2D", or Parse would read it
    // back as empty.
    if (field == "-") return "%2D";
    std::string out;
    for (unsigned char c : field) {
        // A blank must be escaped because Parse ends a field at the first blank; "|" may stay,
        // since fields are never split at it.
        if (c == '%' || c == ' ' || c == '#' || IsControl(c))
            AppendEscaped(out, c);
        else
            out += static_cast<char>(c);
    }
    return out;
}

std::string EncodeText(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Parse trims each text part, so a blank at either end is escaped to survive: " a " is
        // written "%20a%20". Tab and carriage return are control bytes and are escaped anywhere.
        const bool edge = (i == 0 || i + 1 == text.size()) && c == ' ';
        if (c == '%' || c == '|' || IsControl(c) || edge)
            AppendEscaped(out, c);
        else
            out += static_cast<char>(c);
    }
    return out;
}

}  // namespace

std::string_view RecordLine::KeywordOf(std::string_view line) {
    std::string_view word = NextWord(line);
    // A "#" comment line answers "" like a blank line.
    if (!word.empty() && word.front() == '#') return {};
    return word;
}

bool RecordLine::Decode(std::string_view in, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '%') {
            out += in[i];
            continue;
        }
        // A "%" needs two characters after it: "ab%4" has i + 2 == size and fails.
        if (i + 2 >= in.size()) return false;
        const int hi = HexValue(in[i + 1]);
        const int lo = HexValue(in[i + 2]);
        if (hi < 0 || lo < 0) return false;
        // For "%7C", hi 7 and lo 12 give 124, a '|'; i then skips the two digits.
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

bool RecordLine::Parse(std::string_view line, std::size_t fieldCount, RecordLine& out, std::string& error,
                       bool splitText) {
    out = RecordLine{};
    std::string_view rest = line;
    out.keyword = std::string(NextWord(rest));
    for (std::size_t n = 0; n < fieldCount; ++n) {
        std::string_view word = NextWord(rest);
        if (word.empty()) {
            error = "\"" + out.keyword + "\" needs " + std::to_string(fieldCount) + " fields";
            return false;
        }
        std::string field;
        // A word "-" skips decoding and leaves the field empty.
        if (word != "-" && !Decode(word, field)) {
            error = "bad % escape in \"" + std::string(word) + "\"";
            return false;
        }
        out.fields.push_back(std::move(field));
    }
    rest = Text::Trim(rest);
    if (rest.empty()) return true;
    while (true) {
        // Without splitText, bar stays npos, so the whole rest is one text and the loop runs once.
        const std::size_t bar = splitText ? rest.find('|') : std::string_view::npos;
        std::string text;
        // Each part is trimmed before decoding, so only unescaped blanks are cut: "a | b |" gives
        // "a", "b" and "".
        if (!Decode(Text::Trim(rest.substr(0, bar)), text)) {
            error = "bad % escape in \"" + std::string(rest.substr(0, bar)) + "\"";
            return false;
        }
        out.texts.push_back(std::move(text));
        if (bar == std::string_view::npos) break;
        rest.remove_prefix(bar + 1);
    }
    return true;
}

std::string RecordLine::Format() const {
    std::string line = keyword;
    for (const auto& field : fields) line += " " + EncodeField(field);
    // Trailing empty texts need not be written: they read back as "".
    std::size_t count = texts.size();
    while (count > 0 && texts[count - 1].empty()) --count;
    // An inner empty text is still written, keeping later texts in place: keyword "kw" with texts
    // {"", "b"} gives "kw  | b".
    for (std::size_t n = 0; n < count; ++n) line += (n == 0 ? " " : " | ") + EncodeText(texts[n]);
    return line;
}

const std::string& RecordLine::Text(std::size_t n) const {
    static const std::string kEmpty;
    // A static empty string lets a reference be returned for a missing index.
    return n < texts.size() ? texts[n] : kEmpty;
}

}  // namespace qlserver
