#pragma once
// Fixture of the suites that share one qlserver: started before the suite's
// first test on a copy of the sample data, stopped after its last. Tests that
// change data start from what earlier tests left, so they look only at what
// they made themselves.
#include <gtest/gtest.h>

#include "tests/support/SuiteServer.h"

class QlServerSuite : public testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite() { server_.Stop(); }
    void SetUp() override { ASSERT_TRUE(server_.Started()); }

    static qltest::QlServerInstance& Server() { return *server_; }

    // The sample users, and "quoter", whose password holds characters that are
    // reserved in a query string.
    static constexpr const char* kQuoterPassword = "p&ss=w rd+%";

private:
    static inline qltest::SuiteServer server_;
};
