#pragma once
// Whole files as text for tests.
#include <filesystem>
#include <string>

namespace qltest {

// The file's bytes; "" when it cannot be read.
std::string ReadText(const std::filesystem::path& file);
// Writes the bytes, making the file's folder first when it is missing.
void WriteText(const std::filesystem::path& file, const std::string& text);

}  // namespace qltest
