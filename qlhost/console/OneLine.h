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

// The text made safe for a terminal: every control character but the tab
// (and the line feed where `keepLineFeeds`) is written out, so that nothing
// a reply or a document holds (ESC, BEL, a C1 control) reaches the terminal
// raw: line feed and carriage return as \n and \r, other C0 controls and
// DEL as \xHH, the C1 controls U+0080 to U+009F as \u00HH. Every other
// byte stays.
std::string TerminalSafe(std::string_view text, bool keepLineFeeds);
