#include "tests/connection/ConnectionTest.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "quillonui/net/QLConnection.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/plugin/QLUIResources.h"

namespace conntest {

void RecordingProgress::Open(uint64 id, const PMString& title, int32 rangeMin, int32 rangeMax) {
    ids.push_back(id);
    bars.push_back({title.GetUTF8String(), rangeMin, rangeMax, {}});
}

void RecordingProgress::SetPosition(uint64 id, int32 position) {
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == id) bars[i].positions.push_back(position);
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace conntest

namespace {

const char* KindName(CAlert::AlertKind kind) {
    switch (kind) {
        case CAlert::kWarning: return "warning";
        case CAlert::kError: return "error";
        case CAlert::kInformation: return "information";
        case CAlert::kModal: return "modal";
    }
    return "?";
}

}  // namespace

void ConnectionTest::SetUp() {
    QLUIResources::InstallStrings();
    previousAlerts_ = SetAlertSink(&alerts_);
    previousProgress_ = SetProgressSink(&progress_);
    if (const char* old = std::getenv("XDG_DATA_HOME")) previousDataHome_ = old;
    ::setenv("XDG_DATA_HOME", (temp_.Path() / "data").c_str(), 1);
    QLConnection::Timing timing;
    timing.connectTimeout = std::chrono::milliseconds(5000);
    timing.transferTimeout = std::chrono::milliseconds(20000);
    QLConnection::SetTiming(timing);
    g_ForceRefresh = kFalse;
}

void ConnectionTest::TearDown() {
    EXPECT_FALSE(std::filesystem::exists(TempFile())) << "temp.xml was left behind";
    SetAlertSink(previousAlerts_);
    SetProgressSink(previousProgress_);
    if (previousDataHome_)
        ::setenv("XDG_DATA_HOME", previousDataHome_->c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    QLConnection::SetTiming(QLConnection::Timing{});
}

std::vector<std::string> ConnectionTest::Alerts() const {
    std::vector<std::string> lines;
    for (const AlertRequest& a : alerts_.shown) lines.push_back(std::string(KindName(a.kind)) + ": " + a.message.GetUTF8String());
    return lines;
}

std::vector<std::string> ConnectionTest::AlertKeys() const {
    std::vector<std::string> lines;
    for (const AlertRequest& a : alerts_.shown)
        lines.push_back(std::string(KindName(a.kind)) + ": " + a.messageKey.GetUTF8String());
    return lines;
}
