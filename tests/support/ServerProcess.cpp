/*
 * Runs a server program as a child whose standard output goes to a file in its own temporary
 * folder. Start polls that file until a first line appears and keeps it as the base address.
 * WaitUntil, WaitForHttp and WaitForTcp then poll for readiness. Reap records the exit status, and
 * Stop sends SIGTERM and then SIGKILL after a grace period. pid_ is positive only while a child is
 * unreaped, and exitStatus_ stays -1 until one is reaped.
 */
#include "tests/support/ServerProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/HttpClient.h"

namespace qltest {
namespace {

// Every wait loop here sleeps this long between checks.
constexpr std::chrono::milliseconds kPollInterval(20);

}  // namespace

ServerProcess::ServerProcess(std::filesystem::path program, std::vector<std::string> args)
    : program_(std::move(program)), args_(std::move(args)) {}

ServerProcess::~ServerProcess() { Stop(); }

bool ServerProcess::Start(Duration timeout) {
    // A second Start is refused while a child is unreaped. After Stop, pid_ is -1 and Start may
    // run again.
    if (pid_ > 0) {
        error_ = "already running";
        return false;
    }
    baseUrl_.clear();
    error_.clear();
    exitStatus_ = -1;
    const auto outputFile = outputDir_.Path() / "stdout.txt";
    // Everything the child needs is made before fork: after it, only
    // async-signal-safe calls.
    std::vector<std::string> words{program_.string()};
    words.insert(words.end(), args_.begin(), args_.end());
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    // O_TRUNC keeps an earlier run's first line from being read as the new address. dup2 clears
    // close-on-exec on the new descriptor, so the child keeps it as its standard output.
    const int output = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (output < 0) {
        error_ = "cannot create " + outputFile.string();
        return false;
    }
    // The parent's pid is taken before fork, so the child can compare against it.
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl, the child was reparented and would never get the
        // signal, so it exits at once.
        if (::getppid() != parent) ::_exit(127);
        ::dup2(output, STDOUT_FILENO);
        ::execv(argv[0], argv.data());
        // execv returns only on failure. write and _exit are async-signal-safe, and status 127
        // marks the failed exec.
        static const char kMessage[] = "ServerProcess: cannot run the program\n";
        [[maybe_unused]] const auto n = ::write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
        ::_exit(127);
    }
    ::close(output);
    // The output file was already closed above, so this path leaks nothing. pid_ stays negative,
    // which Reap and Stop treat as no child.
    if (pid_ < 0) {
        error_ = std::string("fork failed: ") + std::strerror(errno);
        return false;
    }

    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        const std::string text = Output();
        const std::size_t end = text.find('\n');
        if (end != std::string::npos) {
            baseUrl_ = text.substr(0, end);
            if (!baseUrl_.empty() && baseUrl_.back() == '\r') baseUrl_.pop_back();
            return true;
        }
        // Running reaps without blocking, which sets exitStatus_ for the message.
        if (!Running()) {
            error_ = program_.string() + " ended with status " + std::to_string(exitStatus_) +
                     " before printing its address";
            return false;
        }
        // A child that prints nothing in time is stopped, so no process is left behind.
        if (std::chrono::steady_clock::now() > deadline) {
            error_ = program_.string() + " printed no address in time";
            Stop();
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

// The child's state is checked before each probe, so a crash fails at once. ready is tried before
// the deadline, so it runs at least once even with a zero timeout.
bool ServerProcess::WaitUntil(const std::function<bool()>& ready, Duration timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        if (!Running()) {
            error_ = program_.string() + " ended with status " + std::to_string(exitStatus_);
            return false;
        }
        if (ready()) return true;
        if (std::chrono::steady_clock::now() > deadline) {
            error_ = program_.string() + " did not answer in time";
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

bool ServerProcess::WaitForHttp(const std::string& path, const std::string& bodyPrefix, const std::string& caFile,
                                Duration timeout) {
    const HttpClient client(caFile);
    return WaitUntil(
        [&] {
            const auto reply = client.Get(baseUrl_ + path);
            // rfind at position 0 is a starts-with test, and an empty prefix always matches.
            return reply.code == CURLE_OK && reply.status == 200 && reply.body.rfind(bodyPrefix, 0) == 0;
        },
        timeout);
}

bool ServerProcess::WaitForTcp(Duration timeout) {
    // The port is read from baseUrl_ once, before polling.
    const int port = Port();
    return WaitUntil(
        [port] {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (fd < 0) return false;
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<uint16_t>(port));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            ::close(fd);
            return connected;
        },
        timeout);
}

bool ServerProcess::Reap(bool wait) {
    if (pid_ <= 0) return true;
    int status = 0;
    // With WNOHANG, a child that is still running makes waitpid return 0, which is reported as not
    // reaped.
    const pid_t done = ::waitpid(pid_, &status, wait ? 0 : WNOHANG);
    if (done == 0) return false;
    // A normal exit keeps its code, and a signal gives 128 plus its number. For example, SIGTERM,
    // 15, gives 143. A waitpid error still clears pid_ but keeps the old status.
    if (done == pid_) exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    pid_ = -1;
    return true;
}

bool ServerProcess::Running() { return !Reap(false); }

int ServerProcess::Stop(Duration grace) {
    // With no child, the saved status is returned without signalling anyone.
    if (pid_ <= 0) return exitStatus_;
    ::kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + grace;
    // Polls for the exit until grace runs out, then kills the child and waits for it without a
    // limit.
    while (!Reap(false)) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid_, SIGKILL);
            Reap(true);
            break;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return exitStatus_;
}

int ServerProcess::Port() const {
    const std::size_t colon = baseUrl_.rfind(':');
    if (colon == std::string::npos) return 0;
    int port = 0;
    for (std::size_t i = colon + 1; i < baseUrl_.size() && baseUrl_[i] >= '0' && baseUrl_[i] <= '9'; ++i)
        port = port * 10 + (baseUrl_[i] - '0');
    return port > 65535 ? 0 : port;
}

std::string ServerProcess::Output() const {
    // The whole file is read on every call, so it is empty until the child writes.
    std::ifstream in(outputDir_.Path() / "stdout.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace qltest
