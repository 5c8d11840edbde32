#include "qlhost/console/Console.h"

#include "qlhost/console/OneLine.h"

void Console::Line(std::string_view line) {
    std::lock_guard g(lock_);
    const std::string safe = TerminalSafe(line, false);
    out_ << safe << '\n';
    out_.flush();
    Observe(false, safe);
}

void Console::Text(std::string_view text) {
    std::lock_guard g(lock_);
    const std::string safe = TerminalSafe(text, true);
    out_ << safe;
    out_.flush();
    Observe(false, safe);
}

void Console::Redraw(std::string_view line) {
    std::lock_guard g(lock_);
    out_ << '\r' << TerminalSafe(line, false);
    out_.flush();
}

void Console::Error(std::string_view message) {
    std::lock_guard g(lock_);
    out_.flush();
    const std::string safe = "qlhost: " + TerminalSafe(message, false);
    err_ << safe << '\n';
    err_.flush();
    Observe(true, safe);
}

void Console::SetObserver(Observer observer) {
    std::lock_guard g(lock_);
    observer_ = std::move(observer);
}

void Console::Observe(bool error, std::string_view text) {
    if (!observer_) return;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        observer_(error, text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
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
