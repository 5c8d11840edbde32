#pragma once
// Reads command lines at an interactive prompt with line editing, completion
// of command words (TAB) and an in-memory history of the session (nothing is
// written to disk, and a line the caller calls secret is left out of it).
// Ctrl-C clears the line being typed; a second Ctrl-C in a row, or Ctrl-D on
// an empty line, ends the input.
#include <functional>
#include <string>
#include <vector>

#include "qlhost/console/LineReader.h"

class EditLineReader final : public LineReader {
public:
    // `commandNames`: the names completed at TAB, each one or more words.
    // `keepInHistory`: whether a line read goes into the history (blank
    // lines never do); by default every line.
    EditLineReader(std::string prompt, std::vector<std::string> commandNames,
                   std::function<bool(const std::string&)> keepInHistory = {});

    bool ReadLine(std::string& line) override;
    std::string Location() const override { return std::string(); }

    // Asks one question at the prompt, without recording it in the history;
    // false at the end of the input or on Ctrl-C.
    static bool Ask(const std::string& prompt, std::string& answer);

    // Reads one line from the terminal on standard input with echo off, so
    // that what is typed (a password) is neither shown nor kept; false at the
    // end of the input or on Ctrl-C.
    static bool ReadHidden(const std::string& prompt, std::string& value);

private:
    std::string prompt_;
    std::vector<std::string> commandNames_;
    std::function<bool(const std::string&)> keepInHistory_;
};
