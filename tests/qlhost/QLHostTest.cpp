#include "QLHostTest.h"

#include <cstdlib>
#include <sstream>

void QLHostTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qlhost-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    temp_ = pattern;
}

void QLHostTest::TearDown() {
    std::error_code ec;
    if (!temp_.empty()) std::filesystem::remove_all(temp_, ec);
}

qltest::ProcessResult QLHostTest::Run(const std::vector<std::string>& args, const std::string& script) const {
    std::vector<std::string> argv = {QLHOST_PATH, "--config-dir", (temp_ / "config").string()};
    argv.insert(argv.end(), args.begin(), args.end());
    const qltest::ChildProcess::Environment env = {
        {"HOME", (temp_ / "home").string()},
        {"XDG_CONFIG_HOME", (temp_ / "xdg-config").string()},
        {"XDG_DATA_HOME", (temp_ / "xdg-data").string()},
        {"XDG_CACHE_HOME", (temp_ / "xdg-cache").string()},
    };
    qltest::ProcessResult r = qltest::ChildProcess::Run(argv, script, env);
    EXPECT_FALSE(r.timedOut) << "qlhost did not finish";
    return r;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
