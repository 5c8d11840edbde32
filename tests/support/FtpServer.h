#pragma once
// One run of tests/servers/ftpserver.py for a test: its root folder, its
// command log, and the server process, started and polled until it answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/ServerProcess.h"
#include "tests/support/TempDir.h"

namespace qltest {

class FtpServer {
public:
    // `args` are added to "--root ROOT --log LOG" (users, --tls, faults).
    explicit FtpServer(std::vector<std::string> args);
    ~FtpServer();

    testing::AssertionResult Start();
    // Ends the server; answers its exit status.
    int Stop();

    // "ftp://127.0.0.1:PORT"
    const std::string& BaseUrl() const { return process_->BaseUrl(); }
    const std::filesystem::path& Root() const { return root_; }
    // The lines of the command log so far.
    std::vector<std::string> Log() const;
    // How many log lines begin with `prefix`.
    int Count(const std::string& prefix) const;

private:
    TempDir temp_{"ql-ftpserver"};
    std::filesystem::path root_;
    std::vector<std::string> args_;
    std::unique_ptr<ServerProcess> process_;
};

}  // namespace qltest
