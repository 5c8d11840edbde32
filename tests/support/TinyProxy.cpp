/*
 * Writes a tinyproxy configuration into dir_, runs tinyproxy under /bin/sh through ServerProcess
 * and waits until its port takes TCP connections; Log reads the log file that configuration names.
 */
#include "tests/support/TinyProxy.h"

#include <fstream>
#include <sstream>

#include "tests/support/LoopbackPorts.h"

namespace qltest {

TinyProxy::TinyProxy(std::string user, std::string password)
    : user_(std::move(user)), password_(std::move(password)) {}

bool TinyProxy::Start() {
    port_ = FreeLoopbackPort();
    const auto config = dir_.Path() / "tinyproxy.conf";
    std::ofstream out(config);
    out << "Port " << port_ << "\n"
        << "Listen 127.0.0.1\n"
        << "Timeout 30\n"
        << "LogFile \"" << (dir_.Path() / "tinyproxy.log").string() << "\"\n"
        << "LogLevel Info\n"
        << "MaxClients 10\n";
    // Without a user no BasicAuth line is written, and the proxy takes clients without a login.
    if (!user_.empty()) out << "BasicAuth " << user_ << " " << password_ << "\n";
    // Closing flushes the configuration before tinyproxy reads it.
    out.close();
    // tinyproxy prints nothing on standard output: a shell prints the address
    // first and then becomes tinyproxy, so that SIGTERM reaches it.
    const std::string script = "echo http://127.0.0.1:" + std::to_string(port_) + "; exec " + QL_TINYPROXY +
                               " -d -c '" + config.string() + "'";
    process_ = std::make_unique<qltest::ServerProcess>("/bin/sh", std::vector<std::string>{"-c", script});
    // WaitForTcp is needed because the address line is printed before tinyproxy listens.
    return process_->Start() && process_->WaitForTcp();
}

std::string TinyProxy::Log() const {
    std::ifstream in(dir_.Path() / "tinyproxy.log");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace qltest
