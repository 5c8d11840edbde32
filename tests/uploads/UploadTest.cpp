#include "tests/uploads/UploadTest.h"

#include <fstream>
#include <iterator>
#include <random>

#include "quillonui/net/QLConnection.h"
#include "quillonui/common/QLGlobals.h"
#include "tests/uploads/UploadTestHooks.h"

namespace {

void ResetUploadValues() {
    g_QLDetailsVector.clear();
    g_FTPDetailsVector.clear();
    g_UseProxy = 0;
    g_ProxyAuthentication = 0;
    g_FTPAuthentication = 0;
    g_FTPActiveMode = 0;
    g_UploadPercent = 0;
    g_UploadError = false;
    g_FTPUploadError = 0;
    g_FTPRetry = false;
}

}  // namespace

void UploadTest::SetUp() {
    ResetUploadValues();
    QLConnection::Timing timing;
    timing.connectTimeout = std::chrono::seconds(10);
    timing.transferTimeout = std::chrono::seconds(60);
    timing.ftpRetryUnit = std::chrono::milliseconds(10);
    QLConnection::SetTiming(timing);
}

void UploadTest::TearDown() {
    ResetUploadValues();
    for (std::string* line : {&g_OSInfo, &g_ScrnResolution, &g_IDVersion, &g_UserName, &g_WorkStation, &g_CPUDetails,
                              &g_RAMInfo, &g_CSType})
        line->clear();
    QLConnection::SetTiming(QLConnection::Timing{});
    qlconnection_test::SetUploadCAFile("");
}

void UploadTest::WriteRandomFile(const std::filesystem::path& file, std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (auto& b : bytes) b = static_cast<char>(random() & 0xFF);
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string UploadTest::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
