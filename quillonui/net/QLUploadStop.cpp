#include "quillonui/net/QLUploadStop.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {

// Read by the transfer callbacks without a lock; the mutex and the condition
// only wake a waiting worker.
std::atomic<bool> gRequested{false};
std::mutex gWakeMutex;
std::condition_variable gWake;

}  // namespace

void QLUploadStop::Request() {
    {
        std::lock_guard<std::mutex> lock(gWakeMutex);
        gRequested.store(true);
    }
    gWake.notify_all();
}

void QLUploadStop::Clear() {
    std::lock_guard<std::mutex> lock(gWakeMutex);
    gRequested.store(false);
}

bool QLUploadStop::IsRequested() { return gRequested.load(); }

bool QLUploadStop::WaitFor(std::chrono::milliseconds duration) {
    std::unique_lock<std::mutex> lock(gWakeMutex);
    return !gWake.wait_for(lock, duration, [] { return gRequested.load(); });
}
