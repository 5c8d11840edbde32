/*
 * Wraps one qlserver process for a test. The constructor copies the sample data into a temporary
 * folder and lets the test change it. Start launches qlserver on that folder with the extra
 * arguments. It then polls /_qlserver until the body starts with "qlserver " and this process's
 * pid, so only this very process can satisfy the wait. Get, Post and Url build on the base address
 * that ServerProcess read from the server's output.
 */
#include "tests/support/QlServerInstance.h"

#include <chrono>
#include <fstream>
#include <thread>

namespace qltest {

QlServerInstance::QlServerInstance(std::vector<std::string> extraArgs,
                                   const std::function<void(const std::filesystem::path&)>& prepare)
    : data_(temp_.CopyIn(QLSERVER_SAMPLES, "data")), extraArgs_(std::move(extraArgs)) {
    // The hook runs once, after the copy and before any Start.
    if (prepare) prepare(data_);
}

testing::AssertionResult QlServerInstance::Start() {
    std::vector<std::string> args{"--data", data_.string()};
    args.insert(args.end(), extraArgs_.begin(), extraArgs_.end());
    process_ = std::make_unique<ServerProcess>(QLSERVER_PATH, args);
    if (!process_->Start()) return testing::AssertionFailure() << process_->Error();
    // caFile_ is read here and by every request, so TrustCertificate must come before Start for an
    // https server.
    if (!process_->WaitForHttp("/_qlserver", "qlserver " + std::to_string(process_->Pid()), caFile_))
        return testing::AssertionFailure() << process_->Error();
    return testing::AssertionSuccess();
}

testing::AssertionResult QlServerInstance::Restart() {
    // Start replaces process_, so the stopped ServerProcess is destroyed and the new one reads a
    // new address.
    Stop();
    return Start();
}

void QlServerInstance::Stop() {
    if (process_) {
        // A ServerProcess that has already stopped only returns its saved status, so a second Stop
        // sends no signal.
        EXPECT_EQ(process_->Stop(), 0) << "qlserver should end cleanly on SIGTERM";
    }
}

// process_ must exist, that is, Start must have been called.
std::string QlServerInstance::Url(const std::string& pathAndQuery) const { return process_->BaseUrl() + pathAndQuery; }

HttpReply QlServerInstance::Get(const std::string& pathAndQuery,
                                        const std::vector<std::string>& headers) const {
    return HttpClient(caFile_).Get(Url(pathAndQuery), headers);
}

HttpReply QlServerInstance::Post(const std::string& pathAndQuery, const HttpClient::FilePart& part,
                                         const std::vector<std::string>& headers) const {
    return HttpClient(caFile_).Post(Url(pathAndQuery), part, headers);
}

std::vector<std::string> QlServerInstance::LogLines() const {
    std::vector<std::string> lines;
    // A missing log file yields an empty list.
    std::ifstream in(data_ / "access.log");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool QlServerInstance::WaitForLogLine(const std::string& text) const {
    // The whole log is reread every 20 ms until a line holds the text or five seconds pass.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        for (const auto& line : LogLines())
            if (line.find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

std::string QlServerInstance::Login(const std::string& user, const std::string& password) {
    return "username=" + HttpClient::Escape(user) + "&password=" + HttpClient::Escape(password);
}

}  // namespace qltest
