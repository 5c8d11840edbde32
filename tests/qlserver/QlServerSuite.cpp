#include "tests/qlserver/QlServerSuite.h"

#include <fstream>

std::unique_ptr<qltest::QlServerInstance> QlServerSuite::server_;

void QlServerSuite::SetUpTestSuite() {
    server_ = std::make_unique<qltest::QlServerInstance>(std::vector<std::string>{}, [](const std::filesystem::path& data) {
        // A plain (unhashed) password, percent-encoded in users.txt.
        std::ofstream(data / "users.txt", std::ios::app) << "quoter p%26ss=w%20rd+%25 view,create\n";
    });
    const auto started = server_->Start();
    if (!started) {
        ADD_FAILURE() << started.message();
        server_.reset();
    }
}

void QlServerSuite::TearDownTestSuite() {
    if (server_) server_->Stop();
    server_.reset();
}

void QlServerSuite::SetUp() {
    if (!server_) FAIL() << "qlserver did not start (see the failure above)";
}
