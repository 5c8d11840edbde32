#pragma once
// Keeps a text on one output line: a line feed becomes the two characters
// "\n" and a carriage return the two characters "\r".
#include <string>
#include <string_view>

std::string OneLine(std::string_view text);
