#pragma once
// Splits one command line into its words.
//
// Words are separated by blanks (spaces and tabs). Double quotes group text
// with blanks into one word and may make an empty word (""); inside them a
// backslash escapes a double quote or a backslash, and any other backslash
// stands for itself. Quoted and unquoted text next to each other form one
// word (ab"c d" is "abc d"). A '#' outside double quotes starts a comment
// that runs to the end of the line.
#include <string>
#include <string_view>
#include <vector>

class CommandLine {
public:
    // Answers false with a message in `error` when a double quote is left open.
    static bool Split(std::string_view line, std::vector<std::string>& words, std::string& error);
};
