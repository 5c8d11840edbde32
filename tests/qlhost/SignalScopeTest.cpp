// qlhost's signal scope: a signal only sets the scope's flag while it
// lives, the handlers are put back at its end, and nested scopes (a Ctrl-C
// during an upload inside `--ui`'s loop) keep their signals apart.
#include <gtest/gtest.h>

#include <signal.h>

#include "qlhost/console/SignalScope.h"

namespace {

// The handler installed for `signal` now.
void (*HandlerOf(int signal))(int) {
    struct sigaction now {};
    sigaction(signal, nullptr, &now);
    return now.sa_handler;
}

TEST(SignalScopeTest, CatchesItsSignalsAndPutsTheHandlersBack) {
    void (*const before)(int) = HandlerOf(SIGUSR1);
    {
        SignalScope scope({SIGUSR1, SIGUSR2});
        EXPECT_FALSE(scope.Caught());
        raise(SIGUSR2);
        EXPECT_TRUE(scope.Caught());
        EXPECT_TRUE(scope.Caught()) << "Caught() leaves the flag";
        EXPECT_TRUE(scope.Take());
        EXPECT_FALSE(scope.Take()) << "Take() answers once";
        EXPECT_FALSE(scope.Caught());
    }
    EXPECT_EQ(HandlerOf(SIGUSR1), before);
}

TEST(SignalScopeTest, ResetHandCatchesTheFirstSignalOnly) {
    SignalScope outer({SIGUSR1});
    {
        SignalScope once({SIGUSR1}, SA_RESETHAND | SA_RESTART);
        raise(SIGUSR1);
        EXPECT_TRUE(once.Take());
        EXPECT_EQ(HandlerOf(SIGUSR1), SIG_DFL) << "a second signal has its usual action";
    }
    EXPECT_NE(HandlerOf(SIGUSR1), SIG_DFL) << "the outer scope's handler is back";
    EXPECT_FALSE(outer.Caught()) << "the inner scope's signal stays its own";
    raise(SIGUSR1);
    EXPECT_TRUE(outer.Caught());
}

TEST(SignalScopeTest, NestedScopesKeepTheirSignalsApart) {
    SignalScope outerFirst({SIGUSR1});
    SignalScope outerSecond({SIGUSR2});
    raise(SIGUSR1);
    {
        SignalScope inner({SIGUSR1});
        EXPECT_FALSE(inner.Caught()) << "a scope starts with nothing caught";
        raise(SIGUSR2);  // not the inner scope's: the outer one keeps its handler
        EXPECT_FALSE(inner.Caught());
        raise(SIGUSR1);
        EXPECT_TRUE(inner.Take());
    }
    EXPECT_TRUE(outerFirst.Take()) << "caught before the inner scope began: still caught after it";
    EXPECT_TRUE(outerSecond.Take()) << "caught during the inner scope, which does not handle it";
}

}  // namespace
