#pragma once
// Reads command lines from a stream (a script file or standard input).
// A carriage return before the line end is dropped.
#include <istream>
#include <string>

#include "qlhost/console/LineReader.h"

class StreamLineReader final : public LineReader {
public:
    // `name` names the stream in messages ("script.ql", "stdin").
    StreamLineReader(std::istream& in, std::string name) : in_(in), name_(std::move(name)) {}

    bool ReadLine(std::string& line) override;
    std::string Location() const override { return name_ + ":" + std::to_string(lineNumber_); }

private:
    std::istream& in_;
    std::string name_;
    int lineNumber_ = 0;
};
