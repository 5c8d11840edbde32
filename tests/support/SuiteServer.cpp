/*
 * Holds at most one QlServerInstance for a suite: Start makes and starts it and drops it when
 * starting fails, Stop ends and releases it, and Started() reports whether one is held.
 */
#include "tests/support/SuiteServer.h"

namespace qltest {

void SuiteServer::Start(std::vector<std::string> extraArgs,
                        const std::function<void(const std::filesystem::path&)>& prepare) {
    server_ = std::make_unique<QlServerInstance>(std::move(extraArgs), prepare);
    const testing::AssertionResult started = server_->Start();
    if (!started) {
        ADD_FAILURE() << started.message();
        // Dropping the instance reports the failure only once; every later test sees it through
        // Started().
        server_.reset();
    }
}

void SuiteServer::Stop() {
    if (server_) server_->Stop();
    server_.reset();
}

testing::AssertionResult SuiteServer::Started() const {
    if (server_) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "qlserver did not start (see the failure above)";
}

}  // namespace qltest
