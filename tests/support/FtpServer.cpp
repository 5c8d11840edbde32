/*
 * Runs the FTP server script under QL_PYTHON, with its root folder and command log inside its own
 * temporary folder. Start launches the process and waits until it accepts TCP connections. Log and
 * Count read the log file back line by line.
 */
#include "tests/support/FtpServer.h"

#include <fstream>

namespace qltest {

FtpServer::FtpServer(std::vector<std::string> args) : root_(temp_.Path() / "root"), args_(std::move(args)) {
    std::filesystem::create_directory(root_);
}

FtpServer::~FtpServer() { Stop(); }

testing::AssertionResult FtpServer::Start() {
    std::vector<std::string> args{QL_FTPSERVER_SCRIPT, "--root", root_.string(), "--log",
                                  (temp_.Path() / "commands.log").string()};
    args.insert(args.end(), args_.begin(), args_.end());
    process_ = std::make_unique<ServerProcess>(QL_PYTHON, args);
    // BaseUrl dereferences process_, so it may be used only after Start.
    if (!process_->Start() || !process_->WaitForTcp()) return testing::AssertionFailure() << process_->Error();
    return testing::AssertionSuccess();
}

// Gives -1 when the server was never started.
int FtpServer::Stop() { return process_ ? process_->Stop() : -1; }

std::vector<std::string> FtpServer::Log() const {
    std::vector<std::string> lines;
    std::ifstream in(temp_.Path() / "commands.log");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

int FtpServer::Count(const std::string& prefix) const {
    int count = 0;
    for (const auto& line : Log())
        if (line.rfind(prefix, 0) == 0) ++count;
    return count;
}

}  // namespace qltest
