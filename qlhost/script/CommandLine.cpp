/*
 * Splits a line in one pass, adding characters to the current word until a blank, a comment or the
 * end of the line.
 */
#include "qlhost/script/CommandLine.h"

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

bool CommandLine::Split(std::string_view line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    std::string word;
    bool inWord = false;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (IsBlank(c)) {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            // This is set before the quoted text is read, so that "" still yields an empty word.
            inWord = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char q = line[i];
                if (q == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                if (q == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    word += line[i + 1];
                    i += 2;
                } else {
                    word += q;
                    ++i;
                }
            }
            if (!closed) {
                error = "unterminated double quote";
                // Words already split are dropped, so a failed line yields none.
                words.clear();
                return false;
            }
        } else {
            inWord = true;
            word += c;
            ++i;
        }
    }
    if (inWord) words.push_back(std::move(word));
    return true;
}
