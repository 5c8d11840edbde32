/*
 * Holds the posed questions in order under one mutex; only the oldest unanswered one is shown and
 * can be answered. An answer is stored on its entry. The poster then collects it with Take (the
 * main thread, polling) or Wait (other threads, woken by the condition variable), and either one
 * removes the entry.
 */
#include "qlhost/ui/UiQuestion.h"

uint64_t UiQuestion::Pose(const AlertRequest& request, std::string text) {
    std::lock_guard g(lock_);
    Entry e;
    e.shown.id = ++last_;
    e.shown.text = std::move(text);
    for (int i = 0; i < 3; ++i) e.shown.buttons[i] = request.buttons[i].GetUTF8String();
    e.shown.defaultButton = request.defaultButton;
    // Posed after Close: it is already answered with the default, so Take or Wait returns at once.
    if (closed_) e.answer = request.defaultButton;
    entries_.push_back(std::move(e));
    return last_;
}

std::optional<UiQuestion::Shown> UiQuestion::Current() const {
    std::lock_guard g(lock_);
    for (const Entry& e : entries_)
        if (!e.answer) return e.shown;
    return std::nullopt;
}

std::deque<UiQuestion::Entry>::iterator UiQuestion::Find(uint64_t id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->shown.id == id) return it;
    return entries_.end();
}

bool UiQuestion::Answer(uint64_t id, int16 button) {
    {
        std::lock_guard g(lock_);
        const Entry* current = nullptr;
        for (const Entry& e : entries_)
            if (!e.answer) {
                current = &e;
                break;
            }
        // A question behind the shown one cannot be answered, so the page cannot answer what it
        // has not seen.
        if (!current || current->shown.id != id) return false;
        const auto it = Find(id);
        // Example: choosing button 3 when its label is empty answers the default button instead.
        const bool exists = button >= 1 && button <= 3 && !it->shown.buttons[button - 1].empty();
        it->answer = exists ? button : it->shown.defaultButton;
    }
    changed_.notify_all();
    return true;
}

std::optional<int16> UiQuestion::Take(uint64_t id) {
    std::lock_guard g(lock_);
    const auto it = Find(id);
    if (it == entries_.end() || !it->answer) return std::nullopt;
    const int16 answer = *it->answer;
    entries_.erase(it);
    return answer;
}

int16 UiQuestion::Wait(uint64_t id) {
    std::unique_lock g(lock_);
    changed_.wait(g, [&] {
        const auto it = Find(id);
        return it == entries_.end() || it->answer.has_value();
    });
    const auto it = Find(id);
    // The entry is gone only if someone else took it; 0 is then returned.
    if (it == entries_.end()) return 0;
    const int16 answer = *it->answer;
    entries_.erase(it);
    return answer;
}

void UiQuestion::Close() {
    {
        std::lock_guard g(lock_);
        closed_ = true;
        for (Entry& e : entries_)
            if (!e.answer) e.answer = e.shown.defaultButton;
    }
    changed_.notify_all();
}

bool UiQuestion::IsClosed() const {
    std::lock_guard g(lock_);
    return closed_;
}
