#pragma once
// Base fixture of the upload tests: the plug-in fixture without a host (the
// process-wide values as the worker leaves them before an upload: results
// cleared, inputs empty; the client header lines and the trusted
// certificates put back afterwards) with short time limits, and a file
// helper.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "tests/support/PluginFixture.h"
#include "tests/support/TextFiles.h"

class UploadTest : public qltest::PluginFixture {
protected:
    UploadTest();

    // A file of `size` pseudo-random bytes (the same bytes for the same
    // size and seed).
    static void WriteRandomFile(const std::filesystem::path& file, std::size_t size, unsigned seed = 7);

    // The test's own folder for local files.
    const std::filesystem::path& Local() const { return Temp(); }
};
