/*
 * Numbers the events from 1 upward under one mutex and keeps only the newest kKept.
 */
#include "qlhost/ui/UiEventLog.h"

void UiEventLog::Add(std::string type, std::string kind, std::string text) {
    std::lock_guard g(lock_);
    events_.push_back(Event{++last_, std::move(type), std::move(kind), std::move(text)});
    if (events_.size() > kKept) events_.pop_front();
}

// A since older than the dropped events gets only the events still kept.
std::vector<UiEventLog::Event> UiEventLog::Since(uint64_t since, uint64_t& last) const {
    std::lock_guard g(lock_);
    last = last_;
    std::vector<Event> out;
    for (const Event& e : events_)
        if (e.seq > since) out.push_back(e);
    return out;
}
