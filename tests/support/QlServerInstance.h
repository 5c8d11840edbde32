#pragma once
// One qlserver for a test: a private copy of samples/server as its data
// folder, the server started on a free port and polled until it answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/HttpClient.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TempDir.h"

namespace qltest {

class QlServerInstance {
public:
    // `prepare` may change the copied data folder before the server starts.
    explicit QlServerInstance(std::vector<std::string> extraArgs = {},
                              const std::function<void(const std::filesystem::path&)>& prepare = {});

    testing::AssertionResult Start();
    testing::AssertionResult Restart();
    void Stop();

    // Trust this certificate file for https.
    void TrustCertificate(std::string caFile) { caFile_ = std::move(caFile); }

    std::string Url(const std::string& pathAndQuery) const;
    HttpReply Get(const std::string& pathAndQuery, const std::vector<std::string>& headers = {}) const;
    HttpReply Post(const std::string& pathAndQuery, const HttpClient::FilePart& part,
                           const std::vector<std::string>& headers = {}) const;

    const std::filesystem::path& Data() const { return data_; }
    const std::filesystem::path& Root() const { return temp_.Path(); }
    ServerProcess& Process() { return *process_; }
    std::vector<std::string> LogLines() const;
    // Waits up to five seconds for a log line that holds `text`.
    bool WaitForLogLine(const std::string& text) const;

    // "username=..&password=.." with both values percent-encoded.
    static std::string Login(const std::string& user, const std::string& password);

private:
    TempDir temp_{"qlserver-test"};
    std::filesystem::path data_;
    std::vector<std::string> extraArgs_;
    std::unique_ptr<ServerProcess> process_;
    std::string caFile_;
};

}  // namespace qltest
