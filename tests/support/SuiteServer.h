#pragma once
// One qlserver shared by the tests of a suite: started from the fixture's
// SetUpTestSuite, stopped from its TearDownTestSuite. A server that does not
// start fails the suite once, with the reason; the tests then ask Started().
//
//   static void SetUpTestSuite() { server_.Start(); }
//   static void TearDownTestSuite() { server_.Stop(); }
//   void SetUp() override { ASSERT_TRUE(server_.Started()); }
//   static inline qltest::SuiteServer server_;
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/QlServerInstance.h"

namespace qltest {

class SuiteServer {
public:
    // `extraArgs` and `prepare` as for QlServerInstance.
    void Start(std::vector<std::string> extraArgs = {},
               const std::function<void(const std::filesystem::path&)>& prepare = {});
    void Stop();

    // Success while the server runs; otherwise a failure that points to the
    // reason given when it did not start.
    testing::AssertionResult Started() const;

    QlServerInstance& operator*() const { return *server_; }
    QlServerInstance* operator->() const { return server_.get(); }

private:
    std::unique_ptr<QlServerInstance> server_;
};

}  // namespace qltest
