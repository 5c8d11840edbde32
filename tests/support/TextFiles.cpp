/*
 * Reads and writes whole files in binary mode, so bytes pass unchanged, and splits text into lines
 * with getline, optionally dropping lines by prefix.
 */
#include "tests/support/TextFiles.h"

#include <fstream>
#include <sstream>

namespace qltest {

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::vector<std::string> Lines(const std::string& text) { return LinesWithout(text, {}); }

std::vector<std::string> LinesWithout(const std::string& text, std::string_view prefix) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops each '\n' but keeps a '\r'; a last line without '\n' is still kept, and an
    // empty prefix keeps every line.
    for (std::string line; std::getline(in, line);)
        if (prefix.empty() || !line.starts_with(prefix)) lines.push_back(line);
    return lines;
}

}  // namespace qltest
