#pragma once
// Base fixture of the upload tests: the process-wide upload values as the
// worker leaves them before an upload (results cleared, inputs empty), short
// time limits, and small file helpers. Everything is put back afterwards,
// the client header lines a test may have set included.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "tests/support/TempDir.h"

class UploadTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A file of `size` pseudo-random bytes (the same bytes for the same
    // size and seed).
    static void WriteRandomFile(const std::filesystem::path& file, std::size_t size, unsigned seed = 7);
    static std::string ReadFile(const std::filesystem::path& file);

    // The test's own folder for local files.
    const std::filesystem::path& Local() const { return local_.Path(); }

private:
    qltest::TempDir local_{"ql-uploads"};
};
