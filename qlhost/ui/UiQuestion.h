#pragma once
// The modal alerts waiting for the web page's answer, the oldest shown
// first. A question raised on the main thread is answered while the main
// thread keeps serving the page (UiLoop); one raised on another thread waits
// here until the page answers it. Closing answers every question, now and
// later, with its default button. May be called from any thread.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

#include "host/sdk/CAlert.h"

class UiQuestion {
public:
    struct Shown {
        uint64_t id = 0;
        std::string text;
        std::string buttons[3];  // empty: no such button
        int16 defaultButton = 1;
    };

    // Adds a question; answers its id.
    uint64_t Pose(const AlertRequest& request, std::string text);
    // The question the page shows now, if any.
    std::optional<Shown> Current() const;
    // Answers the shown question `id` with a button (1 to 3; a button the
    // question lacks answers its default); false when `id` is not shown.
    bool Answer(uint64_t id, int16 button);
    // The answer of question `id` once given (the question is then gone).
    std::optional<int16> Take(uint64_t id);
    // Waits until question `id` is answered or the questions are closed.
    int16 Wait(uint64_t id);
    void Close();
    bool IsClosed() const;

private:
    struct Entry {
        Shown shown;
        std::optional<int16> answer;
    };
    std::deque<Entry>::iterator Find(uint64_t id);

    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::deque<Entry> entries_;
    uint64_t last_ = 0;
    bool closed_ = false;
};
