/*
 * Runs a tinyproxy process for one test. Start picks a loopback port that was free a moment
 * earlier, writes a configuration with that port, the Basic credentials and a log file into the
 * object's temporary directory, and launches tinyproxy in the foreground through /bin/sh. Because
 * tinyproxy prints nothing itself, the shell echoes the proxy's URL before exec. Log reads the log
 * file back, and the destructor stops the process only if Start created one. Address reports port
 * 0 until Start has run.
 */
#include "tests/uploads/TinyProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace {

// A port that was free a moment ago: tinyproxy cannot take port 0.
int FreeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    // Binding to port 0 lets the system choose a port, and getsockname reads it back. If either
    // call fails the result stays 0, which Start reports as "no free port".
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

}  // namespace

TinyProxy::TinyProxy(std::string user, std::string password)
    : user_(std::move(user)), password_(std::move(password)) {}

TinyProxy::~TinyProxy() {
    if (process_) process_->Stop();
}

testing::AssertionResult TinyProxy::Start() {
    // port_ is set first because both the configuration below and Address(), which the launch
    // script echoes, read it.
    port_ = FreeLoopbackPort();
    if (port_ == 0) return testing::AssertionFailure() << "no free port";
    const auto config = temp_.Path() / "tinyproxy.conf";
    std::ofstream(config) << "Port " << port_ << "\nListen 127.0.0.1\nTimeout 60\nAllow 127.0.0.1\n"
                          << "BasicAuth " << user_ << " " << password_ << "\nLogLevel Info\nLogFile \""
                          << (temp_.Path() / "tinyproxy.log").string() << "\"\nMaxClients 10\n";
    // tinyproxy prints nothing itself; the shell announces its address first.
    const std::string script = "echo http://" + Address() + "; exec " QL_TINYPROXY " -d -c '" + config.string() + "'";
    process_ = std::make_unique<qltest::ServerProcess>("/bin/sh", std::vector<std::string>{"-c", script});
    // On either failure, the message is process_->Error(). process_ stays set, so the destructor
    // still stops whatever was started.
    if (!process_->Start() || !process_->WaitForTcp()) return testing::AssertionFailure() << process_->Error();
    return testing::AssertionSuccess();
}

// Reads the whole log written so far. If tinyproxy has not created the file yet, the result is an
// empty string.
std::string TinyProxy::Log() const {
    std::ifstream in(temp_.Path() / "tinyproxy.log");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
