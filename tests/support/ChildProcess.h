#pragma once
// Runs a program as a child process with given standard input and extra
// environment, and collects its standard output, standard error and exit
// status.
#include <sys/types.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qltest {

struct ProcessResult {
    std::string out;
    std::string err;
    int status = -1;  // exit status, or 128 + signal number
    bool timedOut = false;
};

class ChildProcess {
public:
    using Environment = std::vector<std::pair<std::string, std::string>>;

    // argv[0] is the program's path. `env` adds to or replaces variables of
    // this process's environment. A child still running after
    // `timeoutSeconds` is killed.
    static ProcessResult Run(const std::vector<std::string>& argv, const std::string& input, const Environment& env,
                             int timeoutSeconds = 60);
    // The same, with `watch` called about every 50 ms while the child runs,
    // with its process id and its standard output so far (e.g. to signal it
    // once it has printed a line).
    using Watch = std::function<void(pid_t pid, const std::string& out)>;
    static ProcessResult Run(const std::vector<std::string>& argv, const std::string& input, const Environment& env,
                             int timeoutSeconds, const Watch& watch);
    // The same with the child's standard output on a pseudo-terminal (its
    // standard input and error stay pipes): what the child writes there is
    // collected byte for byte, with no line-end translation.
    static ProcessResult RunOnTerminal(const std::vector<std::string>& argv, const std::string& input,
                                       const Environment& env, int timeoutSeconds);

private:
    static ProcessResult Run(const std::vector<std::string>& argv, const std::string& input, const Environment& env,
                             int timeoutSeconds, const Watch& watch, bool outputOnTerminal);
};

}  // namespace qltest
