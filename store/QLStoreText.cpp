/*
 * Builds and reads the store's line-based records. Escape and Unescape round-trip value texts,
 * ParseBool and ParseInt32 check single values, and the Append functions write a record line by
 * line. ReadRecord walks a record back: it checks the header against the expected kind and
 * version, hands each Key=value line to the caller's handler, and requires an End line.
 */
#include "store/QLStoreText.h"

#include <charconv>

namespace {
constexpr std::string_view kEndLine = "End";
}

std::string QLStoreText::Escape(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (char c : raw) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    return out;
}

bool QLStoreText::Unescape(std::string_view escaped, std::string& out) {
    std::string result;
    result.reserve(escaped.size());
    for (size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] != '\\') {
            result += escaped[i];
            continue;
        }
        // A backslash as the last byte has nothing to escape, so it fails; `out` is only assigned
        // once the whole text has been read, so it stays unchanged on any failure.
        if (++i == escaped.size()) return false;
        switch (escaped[i]) {
            case '\\': result += '\\'; break;
            case 'n': result += '\n'; break;
            case 'r': result += '\r'; break;
            default: return false;
        }
    }
    out = std::move(result);
    return true;
}

bool QLStoreText::ParseBool(std::string_view text, bool16& value) {
    if (text == "true") value = kTrue;
    else if (text == "false") value = kFalse;
    else return false;
    return true;
}

bool QLStoreText::ParseInt32(std::string_view text, int32& value) {
    // Empty text and a leading "+" are refused here, e.g. "+5" fails while "-5" gives -5.
    if (text.empty() || text.front() == '+') return false;
    int32 parsed = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // "2147483648" fails with an out-of-range error, and "12a" stops short of the text end; both
    // leave `value` unchanged.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    value = parsed;
    return true;
}

void QLStoreText::AppendHeader(std::string& out, std::string_view kind, int version) {
    out += kind;
    out += ' ';
    out += std::to_string(version);
    out += '\n';
}

void QLStoreText::AppendField(std::string& out, std::string_view key, std::string_view value) {
    out += key;
    out += '=';
    out += value;
    out += '\n';
}

void QLStoreText::AppendEnd(std::string& out) {
    out += kEndLine;
    out += '\n';
}

bool QLStoreText::ReadRecord(std::string_view text, std::string_view kind, int version, const FieldHandler& onField,
                             std::string& error) {
    size_t pos = 0;
    int lineNo = 0;
    bool ended = false;
    // The reason names only the line number, never the line's text.
    const auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (pos < text.size()) {
        const size_t eol = text.find('\n', pos);
        // The last line may lack its "\n"; it then runs to the text end and `pos` jumps to the
        // size, ending the loop, so "K 1\nEnd" reads as two lines.
        const std::string_view line = text.substr(pos, eol == std::string_view::npos ? std::string_view::npos : eol - pos);
        pos = eol == std::string_view::npos ? text.size() : eol + 1;
        ++lineNo;

        // With kind "K" and version 1, "K 1" passes, "K" fails the size check, and "K 2" fails on
        // the version.
        if (lineNo == 1) {
            // "<kind> <version>"
            if (line.size() <= kind.size() || line.substr(0, kind.size()) != kind || line[kind.size()] != ' ')
                return fail("not a " + std::string(kind) + " record");
            int32 found = 0;
            if (!ParseInt32(line.substr(kind.size() + 1), found)) return fail("unreadable format version");
            if (found != version)
                return fail("format version " + std::to_string(found) + ", but this program reads version " +
                            std::to_string(version));
            continue;
        }
        // Blank and comment lines are skipped before the End check, so they may follow End without
        // an error.
        if (line.empty() || line.front() == '#') continue;
        if (ended) return fail("text after the End line");
        if (line == kEndLine) {
            ended = true;
            continue;
        }
        const size_t eq = line.find('=');
        // The key ends at the first "=", so "a=b=c" gives key "a" and value "b=c"; "=x" has an
        // empty key and fails.
        if (eq == std::string_view::npos || eq == 0) return fail("not a Key=value line");
        const std::string why = onField(line.substr(0, eq), line.substr(eq + 1));
        if (!why.empty()) return fail(why);
    }
    // Only empty text leaves the loop without counting a line.
    if (lineNo == 0) {
        error = "the file is empty";
        return false;
    }
    if (!ended) {
        error = "the record is incomplete (no End line)";
        return false;
    }
    return true;
}
