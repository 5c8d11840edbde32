#pragma once
// One line of the server's text files (users.txt, data.txt, state.txt).
//
// A line is a keyword, a fixed number of fields separated by blanks, and an
// optional free text: the rest of the line, split at "|" into parts, each part
// trimmed of surrounding blanks. Fields and texts are percent-decoded ("%20" is
// a blank, "%7C" a "|", "%25" a "%"); a field written "-" stands for the empty
// text. Format() writes a line that Parse() reads back unchanged.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qlserver {

struct RecordLine {
    std::string keyword;
    std::vector<std::string> fields;
    std::vector<std::string> texts;

    // The first word of a line, or "" for a blank line or a "#" comment.
    static std::string_view KeywordOf(std::string_view line);

    // Reads a line with exactly `fieldCount` fields after the keyword. Missing
    // texts are absent from `texts`; a caller that expects n texts reads the
    // missing ones as "". With `splitText` false the rest of the line is one
    // text, "|" included. Fails with a message on a missing field or a bad "%"
    // escape.
    static bool Parse(std::string_view line, std::size_t fieldCount, RecordLine& out, std::string& error,
                      bool splitText = true);

    std::string Format() const;

    // The text of the n-th free text, "" when the line has fewer.
    const std::string& Text(std::size_t n) const;

    // Percent-decodes `in`; false on a "%" not followed by two hex digits.
    static bool Decode(std::string_view in, std::string& out);
};

}  // namespace qlserver
