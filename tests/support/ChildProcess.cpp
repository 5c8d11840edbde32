/*
 * Runs a program in a forked child with its standard input and error on pipes and its standard
 * output on a pipe or a pseudo-terminal, then feeds the input and collects both outputs in one
 * poll loop. All three public entry points end in the private six-argument Run. One deadline,
 * fixed at the start, bounds both the poll loop and the wait for the child to end; past it the
 * child gets SIGKILL and timedOut is set. The child's environment is this process's, overlaid with
 * the extra pairs.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>

extern char** environ;

namespace qltest {

namespace {

// Owns both ends of a pipe made with O_CLOEXEC, so only the ends that dup2 copies onto 0 to 2 stay
// open in the child after execve. -1 marks an end that is closed or was never made, so Close can
// be called again.
struct Pipe {
    int fd[2] = {-1, -1};
    Pipe() {
        if (::pipe2(fd, O_CLOEXEC) != 0) fd[0] = fd[1] = -1;
    }
    ~Pipe() { CloseBoth(); }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    void Close(int end) {
        if (fd[end] >= 0) ::close(fd[end]);
        fd[end] = -1;
    }
    void CloseBoth() {
        Close(0);
        Close(1);
    }
};

// Entries without '=' are dropped, and later `extra` pairs win because they overwrite the map. For
// example HOME=/h with extra {HOME, /t} gives "HOME=/t". The result is sorted by name.
std::vector<std::string> MergedEnvironment(const ChildProcess::Environment& extra) {
    std::map<std::string, std::string> vars;
    for (char** e = environ; e && *e; ++e) {
        const std::string entry = *e;
        const auto eq = entry.find('=');
        if (eq != std::string::npos) vars[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const auto& [name, value] : extra) vars[name] = value;
    std::vector<std::string> out;
    for (const auto& [name, value] : vars) out.push_back(name + "=" + value);
    return out;
}

// The pointers point into `strings`, which must stay alive and unchanged until execve. The
// trailing null is the terminator execve needs.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

}  // namespace

ProcessResult ChildProcess::Run(const std::vector<std::string>& argv, const std::string& input, const Environment& env,
                                int timeoutSeconds) {
    return Run(argv, input, env, timeoutSeconds, Watch());
}

ProcessResult ChildProcess::Run(const std::vector<std::string>& argv, const std::string& input, const Environment& env,
                                int timeoutSeconds, const Watch& watch) {
    return Run(argv, input, env, timeoutSeconds, watch, false);
}

ProcessResult ChildProcess::RunOnTerminal(const std::vector<std::string>& argv, const std::string& input,
                                          const Environment& env, int timeoutSeconds) {
    return Run(argv, input, env, timeoutSeconds, Watch(), true);
}

ProcessResult ChildProcess::Run(const std::vector<std::string>& argv, const std::string& input, const Environment& env,
                                int timeoutSeconds, const Watch& watch, bool outputOnTerminal) {
    ProcessResult result;
    ::signal(SIGPIPE, SIG_IGN);  // a child that stops reading must not kill the test
    Pipe in, out, err;
    if (outputOnTerminal) {
        // out.fd[0] is the terminal's master side, out.fd[1] its slave side;
        // with the output processing off, the bytes arrive as written.
        out.CloseBoth();
        termios raw{};
        ::cfmakeraw(&raw);
        // A failed openpty marks both ends -1, so the check below reports "pipe failed".
        if (::openpty(&out.fd[0], &out.fd[1], nullptr, &raw, nullptr) != 0) out.fd[0] = out.fd[1] = -1;
        // openpty gives no close-on-exec flag, so it is set here to keep the extra terminal
        // descriptors out of the child.
        for (const int fd : out.fd)
            if (fd >= 0) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    // Nothing is forked when any channel is missing, and status stays -1.
    if (in.fd[0] < 0 || out.fd[0] < 0 || err.fd[0] < 0) {
        result.err = "pipe failed";
        return result;
    }
    // The copy is needed because Pointers takes non-const strings.
    std::vector<std::string> args = argv;
    std::vector<std::string> envStrings = MergedEnvironment(env);
    std::vector<char*> argp = Pointers(args);
    std::vector<char*> envp = Pointers(envStrings);

    const pid_t pid = ::fork();
    if (pid < 0) {
        result.err = "fork failed";
        return result;
    }
    if (pid == 0) {
        ::dup2(in.fd[0], STDIN_FILENO);
        ::dup2(out.fd[1], STDOUT_FILENO);
        ::dup2(err.fd[1], STDERR_FILENO);
        ::execve(argp[0], argp.data(), envp.data());
        // Reached only if execve fails. The parent then sees status 127 and "exec failed" in err.
        const char msg[] = "exec failed\n";
        (void)!::write(STDERR_FILENO, msg, sizeof msg - 1);
        ::_exit(127);
    }
    // The parent drops the child's ends. Otherwise its own copy of each write end would keep the
    // read ends from ever reaching end of file.
    in.Close(0);
    out.Close(1);
    err.Close(1);
    ::fcntl(in.fd[1], F_SETFL, O_NONBLOCK);
    // With no input the child sees end of file at once.
    if (input.empty()) in.Close(1);

    size_t written = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    char buffer[4096];
    while (out.fd[0] >= 0 || err.fd[0] >= 0) {
        pollfd fds[3];
        int n = 0;
        int outIndex = -1, errIndex = -1, inIndex = -1;
        // An index stays -1 for a channel that is closed and therefore not polled.
        if (out.fd[0] >= 0) fds[outIndex = n++] = {out.fd[0], POLLIN, 0};
        if (err.fd[0] >= 0) fds[errIndex = n++] = {err.fd[0], POLLIN, 0};
        if (in.fd[1] >= 0) fds[inIndex = n++] = {in.fd[1], POLLOUT, 0};
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            result.timedOut = true;
            ::kill(pid, SIGKILL);
            break;
        }
        // A watch needs regular calls, so poll waits at most 50 ms. Without one it may wait for
        // all the time that is left.
        const int wait = watch ? static_cast<int>(std::min<long long>(left, 50)) : static_cast<int>(left);
        if (::poll(fds, static_cast<nfds_t>(n), wait) < 0 && errno != EINTR) break;
        // Reads one chunk of up to 4096 bytes. POLLHUP counts because a closed writer may be
        // reported only that way. End of file, or any error other than EINTR, closes the end and
        // drops it from later polls.
        const auto drain = [&](int index, Pipe& p, std::string& into) {
            if (index < 0 || !(fds[index].revents & (POLLIN | POLLHUP | POLLERR))) return;
            const ssize_t got = ::read(p.fd[0], buffer, sizeof buffer);
            if (got > 0)
                into.append(buffer, static_cast<size_t>(got));
            else if (got == 0 || errno != EINTR)
                p.Close(0);
        };
        drain(outIndex, out, result.out);
        drain(errIndex, err, result.err);
        if (watch) watch(pid, result.out);
        // Writes as much as the non-blocking pipe takes and advances `written`. A reader that is
        // gone makes write fail instead of raising SIGPIPE, and the end is then closed.
        if (inIndex >= 0 && (fds[inIndex].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t put = ::write(in.fd[1], input.data() + written, input.size() - written);
            if (put > 0) written += static_cast<size_t>(put);
            if (put < 0 && errno != EAGAIN && errno != EINTR) in.Close(1);
            if (written == input.size()) in.Close(1);
        }
    }
    // Covers the case where both outputs closed before all the input was written.
    in.Close(1);
    // A child that has closed its output may still run: it gets the rest of
    // its time to end, then it is killed.
    int status = 0;
    // Checks every 10 ms without blocking until the child ends or the deadline passes.
    for (;;) {
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid || (ended < 0 && errno != EINTR)) break;
        if (ended == 0 && std::chrono::steady_clock::now() >= deadline) {
            result.timedOut = true;
            ::kill(pid, SIGKILL);
            // After SIGKILL a blocking wait reaps the child, retrying when a signal interrupts it.
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            break;
        }
        if (ended == 0) ::poll(nullptr, 0, 10);
    }
    // A child killed by signal 9 gives 128 + 9 = 137.
    if (WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.status = 128 + WTERMSIG(status);
    return result;
}

}  // namespace qltest
