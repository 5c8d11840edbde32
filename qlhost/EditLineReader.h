#pragma once
// Reads command lines at an interactive prompt with line editing and an
// in-memory history of the session (nothing is written to disk, since lines
// may hold passwords).
#include <string>

#include "qlhost/LineReader.h"

class EditLineReader final : public LineReader {
public:
    explicit EditLineReader(std::string prompt);

    bool ReadLine(std::string& line) override;
    std::string Location() const override { return std::string(); }

    // Asks one question at the prompt, without recording it in the history;
    // false at the end of the input.
    static bool Ask(const std::string& prompt, std::string& answer);

private:
    std::string prompt_;
};
