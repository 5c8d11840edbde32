/*
 * Wraps editline's readline. ReadLine keeps non-blank lines in the session's history; Ask does
 * not.
 */
#include "qlhost/EditLineReader.h"

#include <editline/readline.h>

#include <cstdlib>
#include <memory>

namespace {
struct FreeLine {
    void operator()(char* p) const { std::free(p); }
};
}  // namespace

EditLineReader::EditLineReader(std::string prompt) : prompt_(std::move(prompt)) {
    rl_readline_name = "qlhost";
    using_history();
}

bool EditLineReader::ReadLine(std::string& line) {
    // readline returns a malloc'd line, which FreeLine frees; null means end of input.
    std::unique_ptr<char, FreeLine> text(readline(prompt_.c_str()));
    if (!text) return false;
    line = text.get();
    // Lines of only blanks and tabs are left out of the history.
    if (line.find_first_not_of(" \t") != std::string::npos) add_history(text.get());
    return true;
}

bool EditLineReader::Ask(const std::string& prompt, std::string& answer) {
    std::unique_ptr<char, FreeLine> text(readline(prompt.c_str()));
    if (!text) return false;
    answer = text.get();
    return true;
}
