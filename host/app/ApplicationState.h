#pragma once
// Whether the application is in the foreground (active) or in the background,
// as the host program says. Starts active. Read from any thread.
#include <atomic>

class ApplicationState {
public:
    bool IsActive() const { return active_.load(std::memory_order_relaxed); }
    void SetActive(bool active) { active_.store(active, std::memory_order_relaxed); }

private:
    std::atomic<bool> active_{true};
};
