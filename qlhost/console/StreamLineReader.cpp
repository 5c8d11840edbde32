/*
 * Counts each line read for Location and drops a trailing carriage return.
 */
#include "qlhost/console/StreamLineReader.h"

bool StreamLineReader::ReadLine(std::string& line) {
    if (!std::getline(in_, line)) return false;
    ++lineNumber_;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}
