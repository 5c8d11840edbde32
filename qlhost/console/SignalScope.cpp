#include "qlhost/console/SignalScope.h"

#include <array>
#include <atomic>

namespace {

// One flag per signal number, set by the handler.
std::array<std::atomic<bool>, NSIG> gCaught{};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler stores to the flag");

extern "C" void OnSignal(int signal) {
    if (signal > 0 && signal < NSIG) gCaught[static_cast<size_t>(signal)].store(true);
}

}  // namespace

SignalScope::SignalScope(std::initializer_list<int> signals, int flags) {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    for (int signal : signals) {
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
