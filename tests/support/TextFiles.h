#pragma once
// Whole files as text for tests, and text as its lines.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qltest {

// The file's bytes; "" when it cannot be read.
std::string ReadText(const std::filesystem::path& file);
// Writes the bytes, making the file's folder first when it is missing.
void WriteText(const std::filesystem::path& file, const std::string& text);

// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text);
// The same without the lines that begin with `prefix`.
std::vector<std::string> LinesWithout(const std::string& text, std::string_view prefix);

}  // namespace qltest
