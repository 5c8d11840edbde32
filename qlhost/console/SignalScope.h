#pragma once
// While it lives, the given signals only set a flag that the scope reads,
// instead of their usual action; its end puts the handlers back as they
// were. Scopes nest: an inner scope's signals are its own, and the outer
// scope reads after it what it read before.
//
// `flags` are sigaction's: 0 lets a signal interrupt a blocking call (the
// line editor's read, the --ui loop's wait), SA_RESTART resumes the call,
// SA_RESETHAND catches the first signal only, so that a second one has its
// usual action (a second Ctrl-C during an upload ends the program).
// The handler only stores to a lock-free atomic and writes a byte to the
// wake pipe.
#include <signal.h>

#include <initializer_list>
#include <vector>

class SignalScope {
public:
    SignalScope(std::initializer_list<int> signals, int flags = 0);
    ~SignalScope();
    SignalScope(const SignalScope&) = delete;
    SignalScope& operator=(const SignalScope&) = delete;

    // True while one of the scope's signals came and was not taken.
    bool Caught() const;
    // True once after one of the scope's signals came.
    bool Take();

    // True while `signal` came in a scope that handles it and was not taken.
    static bool IsCaught(int signal);
    // The read end of a pipe that gets a byte each time a scope's signal
    // comes, so that a wait on files (poll) ends for a signal that came
    // before the wait began as well as during it; -1 when no pipe could be
    // made. A new scope empties it.
    static int WakeFd();

private:
    struct Handled {
        int signal;
        struct sigaction previous;
        bool caughtBefore;
    };
    std::vector<Handled> handled_;
};
