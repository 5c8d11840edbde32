#pragma once
// Runs the built qlhost as a child process in folders of its own: a fresh
// temporary folder holds the settings (--config-dir), the home folder and the
// XDG folders, so a run never touches the user's files. Runs of one session
// share these folders, as runs of one user do; `Run` may be called from
// several threads at once. A suite that runs sessions lists qlhost (and the
// plug-in) in its add_dependencies, so that both are built before it runs.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace qltest {

class QlServerInstance;

class QLHostSession {
public:
    // The folders: Root()/config (settings), Root()/home (HOME),
    // Root()/xdg-config, Root()/xdg-data, Root()/xdg-cache.
    explicit QLHostSession(std::string_view prefix = "qlhost-session");

    // Every later run's script starts by setting the server's address and
    // logging in as `user`. These lines count in the line numbers qlhost
    // gives in its messages.
    void LogIn(const QlServerInstance& server, const std::string& user = "designer",
               const std::string& password = "proof123");
    // Every later run's script starts with `lines` (each ending in a line end).
    void StartEachRunWith(std::string lines) { preamble_ = std::move(lines); }
    // Options given before those of each run, e.g. {"--password-store", "file"}.
    void AddOptions(const std::vector<std::string>& options);
    // Adds to or replaces a variable of the environment qlhost gets.
    void SetEnvironment(const std::string& name, const std::string& value);

    // Runs qlhost with `args` (-e COMMAND, a SCRIPT file, options) and the
    // preamble followed by `script` on its standard input (which qlhost does
    // not read when -e comes without SCRIPT). A run that does not end in time
    // is killed and fails the test.
    ProcessResult Run(const std::vector<std::string>& args, const std::string& script = std::string()) const;
    // Runs `script` from standard input, with `watch` called about every
    // 50 ms while qlhost runs (ChildProcess::Run).
    ProcessResult Run(const std::string& script, const ChildProcess::Watch& watch) const;
    ProcessResult Run(const std::vector<std::string>& args, const std::string& script,
                      const ChildProcess::Watch& watch) const;
    // Runs `script` from standard input.
    ProcessResult Run(const std::string& script) const { return Run({}, script); }
    // Runs `script` from standard input with qlhost's standard output on a
    // pseudo-terminal, as in a terminal window (ChildProcess::RunOnTerminal).
    ProcessResult RunOnTerminal(const std::string& script) const;

    const std::filesystem::path& Root() const { return temp_.Path(); }
    std::filesystem::path ConfigDir() const { return Root() / "config"; }
    std::filesystem::path Home() const { return Root() / "home"; }
    std::filesystem::path DataHome() const { return Root() / "xdg-data"; }
    // The plug-in's folder: the cached projects document, its logs.
    std::filesystem::path PluginData() const { return DataHome() / "Quillon"; }

private:
    // The program and its options, followed by `args`.
    std::vector<std::string> Arguments(const std::vector<std::string>& args) const;

    TempDir temp_;
    std::string preamble_;
    std::vector<std::string> options_;
    ChildProcess::Environment env_;
};

}  // namespace qltest
