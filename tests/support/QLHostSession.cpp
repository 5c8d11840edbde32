/*
 * Runs the built qlhost in a sandbox of its own. The constructor points HOME and the XDG folders
 * into a fresh temporary folder, and SetEnvironment edits that list. Each run's script is the
 * stored preamble followed by the run's own text. Every Run overload goes through the one taking
 * args, script and watch. All of them call ChildProcess with the same environment and timeout, and
 * a run that times out is reported as a test failure.
 */
#include "tests/support/QLHostSession.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/QlServerInstance.h"

namespace qltest {

namespace {
// Sanitizer builds run qlhost several times slower.
constexpr int kTimeoutSeconds = 120;
}  // namespace

QLHostSession::QLHostSession(std::string_view prefix)
    : temp_(prefix),
      env_{
          {"HOME", (temp_.Path() / "home").string()},
          {"XDG_CONFIG_HOME", (temp_.Path() / "xdg-config").string()},
          {"XDG_DATA_HOME", (temp_.Path() / "xdg-data").string()},
          {"XDG_CACHE_HOME", (temp_.Path() / "xdg-cache").string()},
      } {}

void QLHostSession::LogIn(const QlServerInstance& server, const std::string& user, const std::string& password) {
    // Url("") is the server's base address. The lines replace any earlier preamble, because
    // StartEachRunWith assigns rather than appends.
    StartEachRunWith("prefs set ServerURL " + server.Url("") + "\nprefs set UserName " + user +
                     "\nprefs set Password " + password + "\n");
}

void QLHostSession::AddOptions(const std::vector<std::string>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
}

void QLHostSession::SetEnvironment(const std::string& name, const std::string& value) {
    // The first variable with this name is overwritten, so a name never appears twice. For
    // example, SetEnvironment("HOME", path) replaces the temporary home.
    const auto same = std::find_if(env_.begin(), env_.end(), [&](const auto& var) { return var.first == name; });
    if (same != env_.end())
        same->second = value;
    else
        env_.emplace_back(name, value);
}

ProcessResult QLHostSession::Run(const std::vector<std::string>& args, const std::string& script) const {
    // An empty Watch means nothing is called while qlhost runs.
    return Run(args, script, ChildProcess::Watch());
}

ProcessResult QLHostSession::Run(const std::string& script, const ChildProcess::Watch& watch) const {
    return Run({}, script, watch);
}

ProcessResult QLHostSession::Run(const std::vector<std::string>& args, const std::string& script,
                                 const ChildProcess::Watch& watch) const {
    // EXPECT_FALSE records the timeout but lets the test go on, and the result is still returned
    // for the caller to inspect.
    ProcessResult result = ChildProcess::Run(Arguments(args), preamble_ + script, env_, kTimeoutSeconds, watch);
    EXPECT_FALSE(result.timedOut) << "qlhost did not finish";
    return result;
}

ProcessResult QLHostSession::RunOnTerminal(const std::string& script) const {
    ProcessResult result = ChildProcess::RunOnTerminal(Arguments({}), preamble_ + script, env_, kTimeoutSeconds);
    EXPECT_FALSE(result.timedOut) << "qlhost did not finish";
    return result;
}

std::vector<std::string> QLHostSession::Arguments(const std::vector<std::string>& args) const {
    // Session options go before the run's own args. AddOptions({"--password-store","file"})
    // followed by Run({"-e","x"}) gives: program, --config-dir, Root()/config, --password-store,
    // file, -e, x.
    std::vector<std::string> argv = {QLHOST_PATH, "--config-dir", ConfigDir().string()};
    argv.insert(argv.end(), options_.begin(), options_.end());
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

}  // namespace qltest
