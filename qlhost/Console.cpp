#include "qlhost/Console.h"

void Console::Line(std::string_view line) {
    std::lock_guard g(lock_);
    out_ << line << '\n';
    out_.flush();
}

void Console::Text(std::string_view text) {
    std::lock_guard g(lock_);
    out_ << text;
    out_.flush();
}

void Console::Error(std::string_view message) {
    std::lock_guard g(lock_);
    out_.flush();
    err_ << "qlhost: " << message << '\n';
    err_.flush();
}

void Console::Batch::Add(std::string_view lines) {
    pending_ += lines;
    if (pending_.size() >= 64 * 1024) Flush();
}

void Console::Batch::Flush() {
    if (pending_.empty()) return;
    console_.Text(pending_);
    pending_.clear();
}
