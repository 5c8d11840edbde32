#pragma once
// What the web page shows of what happened in the host: every line qlhost
// printed (standard output and standard error) and every alert that was not
// a question, numbered in order so that the page asks only for what it has
// not seen. Keeps the latest kKept events. May be called from any thread.
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

class UiEventLog {
public:
    struct Event {
        uint64_t seq = 0;
        std::string type;  // "out", "error" or "alert"
        std::string kind;  // an alert's kind ("warning", ...); empty otherwise
        std::string text;
    };

    void Add(std::string type, std::string kind, std::string text);
    // The kept events numbered above `since`; `last` gets the number of the
    // latest event (0 while there is none).
    std::vector<Event> Since(uint64_t since, uint64_t& last) const;

    static constexpr size_t kKept = 2000;

private:
    mutable std::mutex lock_;
    std::deque<Event> events_;
    uint64_t last_ = 0;
};
