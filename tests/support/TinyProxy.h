#pragma once
// tinyproxy run as a child process on a free port of 127.0.0.1, with a
// configuration of its own in a temporary folder and its log at Info level
// (every request it relays is logged). Optionally it asks for a proxy login.
#include <memory>
#include <string>

#include "tests/support/ServerProcess.h"
#include "tests/support/TempDir.h"

namespace qltest {

class TinyProxy {
public:
    // With a non-empty `user`, clients must log in as user/password.
    explicit TinyProxy(std::string user = {}, std::string password = {});

    // Starts it and waits until it takes connections; false with Error() when not.
    bool Start();
    int Port() const { return port_; }
    // "127.0.0.1:PORT"
    std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string Log() const;
    std::string Error() const { return process_ ? process_->Error() : "not started"; }

private:
    qltest::TempDir dir_{"qltinyproxy"};
    std::string user_;
    std::string password_;
    int port_ = 0;
    std::unique_ptr<qltest::ServerProcess> process_;
};

}  // namespace qltest
