#pragma once
// A source of command lines: a script file, standard input, or the
// interactive prompt.
#include <string>

class LineReader {
public:
    virtual ~LineReader() = default;
    // The next line without its line end; false at the end of the input.
    virtual bool ReadLine(std::string& line) = 0;
    // Where the last line read came from, for messages ("script.ql:3");
    // empty when there is nothing worth saying (the interactive prompt).
    virtual std::string Location() const = 0;
};
