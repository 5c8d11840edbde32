/*
 * Escapes line breaks so a text always prints on one output line; the quoted form also escapes
 * quotes, backslashes and tabs and adds the outer quotes.
 */
#include "qlhost/OneLine.h"

std::string OneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::string QuotedLine(std::string_view text) {
    std::string out = "\"";
    out.reserve(text.size() + 2);
    for (const char c : text) {
        switch (c) {
        // The backslash is escaped too, so a backslash followed by n in the input prints as \\n
        // and stays distinct from a real line feed, which prints as \n.
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
    return out + "\"";
}
