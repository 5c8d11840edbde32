#pragma once
// The program's two output streams. Every line goes out whole and flushed,
// under one lock, so that lines from commands, alerts and progress never mix
// and appear in the order they happen.
#include <mutex>
#include <ostream>
#include <string_view>

class Console {
public:
    Console(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    // Writes `line` and a line end on standard output.
    void Line(std::string_view line);
    // Writes text that already ends in line ends (or is a prompt) as it is.
    void Text(std::string_view text);
    // Writes "qlhost: " + `message` and a line end on standard error.
    void Error(std::string_view message);

private:
    std::mutex lock_;
    std::ostream& out_;
    std::ostream& err_;
};
