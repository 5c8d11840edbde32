#pragma once
// Keeps a text on one output line: a line feed becomes the two characters
// "\n" and a carriage return the two characters "\r".
#include <string>
#include <string_view>

std::string OneLine(std::string_view text);

// A text between double quotes, on one line: a double quote or backslash in
// it is preceded by a backslash; a line feed, carriage return and tab are
// written as the two characters \n, \r and \t.
std::string QuotedLine(std::string_view text);
