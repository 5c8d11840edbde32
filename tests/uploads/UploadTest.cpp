/*
 * Builds the upload fixture from a plug-in setup with its own temporary folder name, level kNone
 * and short connect, stall and retry limits, and writes seeded pseudo-random files for upload
 * input.
 */
#include "tests/uploads/UploadTest.h"

#include <fstream>
#include <random>

namespace {

qltest::PluginSetup UploadSetup() {
    qltest::PluginSetup setup;
    setup.tempName = "ql-uploads";
    setup.level = qltest::PluginSetup::Level::kNone;
    setup.timing.connectTimeout = std::chrono::seconds(10);
    setup.timing.stallTimeout = std::chrono::seconds(60);
    setup.timing.ftpRetryUnit = std::chrono::milliseconds(10);
    return setup;
}

}  // namespace

UploadTest::UploadTest() : PluginFixture(UploadSetup()) {}

void UploadTest::WriteRandomFile(const std::filesystem::path& file, std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    // Only the low byte of each 32-bit draw is kept, so one size and seed give identical bytes on
    // every run.
    for (auto& b : bytes) b = static_cast<char>(random() & 0xFF);
    std::ofstream(file, std::ios::binary) << bytes;
}
