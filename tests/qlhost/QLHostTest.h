#pragma once
// Base of the end-to-end tests: each test gets a fresh temporary folder that
// holds the settings (--config-dir) and serves as home and XDG folders, so a
// run never touches the user's own files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

class QLHostTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs qlhost with `args` after --config-dir, `script` on its standard input.
    qltest::ProcessResult Run(const std::vector<std::string>& args, const std::string& script = std::string()) const;
    // Runs `script` from standard input.
    qltest::ProcessResult RunScript(const std::string& script) const { return Run({}, script); }

    const std::filesystem::path& Temp() const { return temp_; }
    static std::string DataFile(const std::string& name) { return std::string(QLHOST_TEST_DATA_DIR) + "/" + name; }

private:
    std::filesystem::path temp_;
};

// The lines of a text (without their line ends).
std::vector<std::string> Lines(const std::string& text);
