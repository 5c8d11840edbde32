#pragma once
// Base of the connection tests: the plug-in fixture without a host (a
// plug-in folder of its own in a fresh temporary folder, a sink that records
// alerts, the process-wide values as at load) with short time limits, the
// plug-in's strings, and a sink that records progress bars. After every test
// no temp.xml may be left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/sdk/RangeProgressBar.h"
#include "tests/support/PluginFixture.h"
#include "tests/support/TextFiles.h"

namespace conntest {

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


}  // namespace conntest

class ConnectionTest : public qltest::PluginFixture {
protected:
    ConnectionTest();
    void SetUp() override;
    void TearDown() override;

    // The plug-in folder's files.
    std::filesystem::path ProjectsFile() const { return PluginFolder() / "projects.xml"; }
    std::filesystem::path TempFile() const { return PluginFolder() / "temp.xml"; }

    // Every alert shown so far as "kind: message" (the message as shown,
    // translated), and as the caller passed it (keys untranslated).
    std::vector<std::string> Alerts() const { return alerts_.Lines(); }
    std::vector<std::string> AlertKeys() const { return alerts_.KeyLines(); }
    void ClearAlerts() { alerts_.shown.clear(); }

    conntest::RecordingProgress progress_;

private:
    IProgressSink* previousProgress_ = nullptr;
};
