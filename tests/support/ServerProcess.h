#pragma once
// A test server run as a child process: qlserver, an FTP server, a proxy.
//
// The program must print its base address (for example http://127.0.0.1:43121)
// as the first line of its standard output and keep serving until SIGTERM.
// Start() runs it and reads that line; the WaitFor... calls poll it until it
// answers; Stop() (also run by the destructor) ends it. The child gets SIGTERM
// should the test process die first. Its standard output goes to a file
// (Output()); its standard error stays the test's.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace qltest {

class ServerProcess {
public:
    using Duration = std::chrono::milliseconds;

    // `program` is a path (it is not looked up in PATH), e.g. /usr/bin/python3
    // with the script as the first of `args`.
    ServerProcess(std::filesystem::path program, std::vector<std::string> args);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Runs the program and waits for its first output line. False, with
    // Error() telling why, when the program cannot run, ends first, or prints
    // no line within `timeout`.
    bool Start(Duration timeout = Duration(10000));

    // Polls `ready` until it answers true. False when the program ends or the
    // time is up.
    bool WaitUntil(const std::function<bool()>& ready, Duration timeout = Duration(10000));
    // Polls GET BaseUrl() + `path` until it answers 200 with a body that begins
    // with `bodyPrefix`. `caFile` is trusted for https.
    bool WaitForHttp(const std::string& path, const std::string& bodyPrefix, const std::string& caFile = {},
                     Duration timeout = Duration(10000));
    // Polls until a TCP connection to 127.0.0.1:Port() succeeds.
    bool WaitForTcp(Duration timeout = Duration(10000));

    // Sends SIGTERM, waits up to `grace`, then SIGKILL. Answers the exit
    // status, 128 + the signal number when a signal ended it, or -1 when
    // nothing ran.
    int Stop(Duration grace = Duration(5000));

    bool Running();
    pid_t Pid() const { return pid_; }
    // The first output line, and the port number in it (0 when it has none).
    const std::string& BaseUrl() const { return baseUrl_; }
    int Port() const;
    std::string Output() const;
    const std::string& Error() const { return error_; }

private:
    bool Reap(bool wait);

    std::filesystem::path program_;
    std::vector<std::string> args_;
    TempDir outputDir_{"qlserverprocess"};
    pid_t pid_ = -1;
    int exitStatus_ = -1;
    std::string baseUrl_;
    std::string error_;
};

}  // namespace qltest
