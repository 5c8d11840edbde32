/*
 * Turns signals into flags: one process-wide flag per signal number and one wake pipe are shared
 * by every scope, and the handler sets the flag and writes a byte; each scope saves the earlier
 * handler and flag on entry and restores them, innermost first, on exit.
 */
#include "qlhost/console/SignalScope.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>

namespace {

// One flag per signal number, set by the handler.
std::array<std::atomic<bool>, NSIG> gCaught{};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler stores to the flag");

// The wake pipe's ends, made once by the first scope.
std::atomic<int> gWakeRead{-1};
std::atomic<int> gWakeWrite{-1};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the pipe's end");

extern "C" void OnSignal(int signal) {
    if (signal > 0 && signal < NSIG) gCaught[static_cast<size_t>(signal)].store(true);
    const int wake = gWakeWrite.load();
    if (wake >= 0) {
        // errno is saved and put back because the write may change it under the code the signal
        // interrupted.
        const int saved = errno;
        const char byte = 0;
        const ssize_t written = write(wake, &byte, 1);  // a full pipe already wakes its reader
        (void)written;
        errno = saved;
    }
}

// The pipe is made once for the process; each later call only reads out bytes left by earlier
// signals, so that a new scope's poll does not wake for them, and the non-blocking read ends the
// loop once the pipe is empty.
void MakeAndEmptyWakePipe() {
    static const bool made = [] {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
        gWakeRead.store(fds[0]);
        gWakeWrite.store(fds[1]);
        return true;
    }();
    if (!made) return;
    char drained[64];
    while (read(gWakeRead.load(), drained, sizeof drained) > 0) {
    }
}

}  // namespace

SignalScope::SignalScope(std::initializer_list<int> signals, int flags) {
    MakeAndEmptyWakePipe();
    struct sigaction action {};
    action.sa_handler = OnSignal;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    for (int signal : signals) {
        // The flag is cleared for this scope and its old value kept, so that the destructor can
        // hand the outer scope what it had not yet read.
        Handled h{signal, {}, gCaught[static_cast<size_t>(signal)].exchange(false)};
        sigaction(signal, &action, &h.previous);
        handled_.push_back(h);
    }
}

SignalScope::~SignalScope() {
    for (auto h = handled_.rbegin(); h != handled_.rend(); ++h) {
        sigaction(h->signal, &h->previous, nullptr);
        gCaught[static_cast<size_t>(h->signal)].store(h->caughtBefore);
    }
}

bool SignalScope::Caught() const {
    for (const Handled& h : handled_)
        if (gCaught[static_cast<size_t>(h.signal)].load()) return true;
    return false;
}

bool SignalScope::Take() {
    bool caught = false;
    for (const Handled& h : handled_) caught = gCaught[static_cast<size_t>(h.signal)].exchange(false) || caught;
    return caught;
}

bool SignalScope::IsCaught(int signal) {
    return signal > 0 && signal < NSIG && gCaught[static_cast<size_t>(signal)].load();
}

int SignalScope::WakeFd() { return gWakeRead.load(); }
