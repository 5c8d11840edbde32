#pragma once
// Base of the connection tests: the plug-in's strings, sinks that record the
// alerts and progress bars shown, a plug-in folder of its own in a fresh
// temporary folder (the user's application support folder points there),
// and short time limits. After every test no temp.xml may be left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/RecordingAlerts.h"
#include "host/sdk/CAlert.h"
#include "host/sdk/RangeProgressBar.h"
#include "tests/support/TempDir.h"

namespace conntest {

using RecordingAlerts = qltest::RecordingAlerts;

class RecordingProgress : public IProgressSink {
public:
    struct Bar {
        std::string title;
        int32 rangeMin = 0;
        int32 rangeMax = 0;
        std::vector<int32> positions;
    };
    void Open(uint64 id, const PMString& title, int32 rangeMin, int32 rangeMax) override;
    void SetPosition(uint64 id, int32 position) override;
    void SetTaskText(uint64, const PMString&) override {}
    void Close(uint64) override {}
    std::vector<Bar> bars;
    std::vector<uint64> ids;
};

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& text);

}  // namespace conntest

class ConnectionTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The plug-in folder the plug-in uses in this test, and its files.
    std::filesystem::path PluginFolder() const { return temp_.Path() / "data" / "Quillon"; }
    std::filesystem::path ProjectsFile() const { return PluginFolder() / "projects.xml"; }
    std::filesystem::path TempFile() const { return PluginFolder() / "temp.xml"; }
    const std::filesystem::path& Temp() const { return temp_.Path(); }

    // Every alert shown so far as "kind: message" (the message as shown,
    // translated), and as the caller passed it (keys untranslated).
    std::vector<std::string> Alerts() const;
    std::vector<std::string> AlertKeys() const;
    void ClearAlerts() { alerts_.shown.clear(); }

    conntest::RecordingAlerts alerts_;
    conntest::RecordingProgress progress_;

private:
    qltest::TempDir temp_{"qlconnection-test"};
    IAlertSink* previousAlerts_ = nullptr;
    IProgressSink* previousProgress_ = nullptr;
    std::optional<std::string> previousDataHome_;
};
