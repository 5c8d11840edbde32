#pragma once
// The program's two output streams. Every line goes out whole and flushed,
// under one lock, so that lines from commands, alerts and progress never mix
// and appear in the order they happen. Everything printed passes here and is
// made safe for a terminal (TerminalSafe, qlhost/console/OneLine.h): control
// characters from replies, documents or settings are written out, never
// sent raw.
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>

class Console {
public:
    Console(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    // Writes `line` and a line end on standard output; a line feed in
    // `line` is written as \n.
    void Line(std::string_view line);
    // Writes text that already ends in line ends (or is a prompt); its line
    // feeds are kept.
    void Text(std::string_view text);
    // Redraws the current terminal line: a carriage return, then `line`.
    void Redraw(std::string_view line);
    // Writes "qlhost: " + `message` and a line end on standard error.
    void Error(std::string_view message);

    // Also hands every line written (made safe, without its line end) to
    // `observer`: `error` for standard error. Called under the console's
    // lock, in the order the lines are written, from the writing thread; the
    // observer must not write to the console. An empty observer removes it.
    using Observer = std::function<void(bool error, std::string_view line)>;
    void SetObserver(Observer observer);

    // Collects whole lines of a long text and writes them in pieces of about
    // 64 KiB (and the rest when it goes), so that a long text needs neither
    // a write per line nor its whole length in memory.
    class Batch {
    public:
        explicit Batch(Console& console) : console_(console) {}
        ~Batch() { Flush(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        void Add(std::string_view lines);
        void Flush();

    private:
        Console& console_;
        std::string pending_;
    };

private:
    // Hands the lines of `text` to the observer (under the lock).
    void Observe(bool error, std::string_view text);

    std::mutex lock_;
    Observer observer_;
    std::ostream& out_;
    std::ostream& err_;
};
