/*
 * Writes to the two streams under one mutex, passing all text through TerminalSafe first. Batch
 * collects text and writes it through Text.
 */
#include "qlhost/Console.h"

#include "qlhost/OneLine.h"

void Console::Line(std::string_view line) {
    std::lock_guard g(lock_);
    out_ << TerminalSafe(line, false) << '\n';
    out_.flush();
}

void Console::Text(std::string_view text) {
    std::lock_guard g(lock_);
    out_ << TerminalSafe(text, true);
    out_.flush();
}

void Console::Redraw(std::string_view line) {
    std::lock_guard g(lock_);
    out_ << '\r' << TerminalSafe(line, false);
    out_.flush();
}

void Console::Error(std::string_view message) {
    std::lock_guard g(lock_);
    // Standard output is flushed first, so lines already written come out before the error.
    out_.flush();
    err_ << "qlhost: " << TerminalSafe(message, false) << '\n';
    err_.flush();
}

void Console::Batch::Add(std::string_view lines) {
    pending_ += lines;
    // Pending text goes out once it reaches 64 KiB; the rest waits for Flush.
    if (pending_.size() >= 64 * 1024) Flush();
}

void Console::Batch::Flush() {
    if (pending_.empty()) return;
    console_.Text(pending_);
    pending_.clear();
}
