#pragma once
// Base of the end-to-end tests: each test gets a qlhost session of its own
// (settings, home and XDG folders in a fresh temporary folder), so a run never
// touches the user's own files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/QLHostSession.h"
#include "tests/support/TextFiles.h"

class QLHostTest : public ::testing::Test {
protected:
    // Runs qlhost with `args` after --config-dir, `script` on its standard input.
    qltest::ProcessResult Run(const std::vector<std::string>& args, const std::string& script = std::string()) const {
        return session_.Run(args, script);
    }
    // Runs `script` from standard input.
    qltest::ProcessResult RunScript(const std::string& script) const { return session_.Run(script); }

    const std::filesystem::path& Temp() const { return session_.Root(); }
    static std::string DataFile(const std::string& name) { return std::string(QLHOST_TEST_DATA_DIR) + "/" + name; }

private:
    qltest::QLHostSession session_{"qlhost-test"};
};
