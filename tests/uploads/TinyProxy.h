#pragma once
// tinyproxy for a test: an HTTP proxy on a free loopback port that asks for
// Basic credentials, run in the foreground and stopped with the object.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/ServerProcess.h"
#include "tests/support/TempDir.h"

class TinyProxy {
public:
    TinyProxy(std::string user, std::string password);
    ~TinyProxy();

    testing::AssertionResult Start();
    // "127.0.0.1:PORT"
    std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
    // The proxy's log so far.
    std::string Log() const;

private:
    qltest::TempDir temp_{"ql-tinyproxy"};
    std::string user_;
    std::string password_;
    int port_ = 0;
    std::unique_ptr<qltest::ServerProcess> process_;
};
