#pragma once
// Shared pieces of the reader tests: sinks that record alerts and progress
// bars, a temporary folder for documents, and a fixture installing both.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/sdk/CAlert.h"
#include "host/sdk/RangeProgressBar.h"
#include "quillonui/plugin/QLUIResources.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"

namespace readertest {

class RecordingAlertSink : public IAlertSink {
public:
    int16 ShowAlert(const AlertRequest& request) override {
        alerts.push_back(request);
        return request.defaultButton;
    }
    std::vector<AlertRequest> alerts;
};

class RecordingProgressSink : public IProgressSink {
public:
    struct Bar {
        uint64 id;
        std::string title;
        int32 min, max;
        std::vector<int32> positions;
        bool closed = false;
    };
    void Open(uint64 id, const PMString& title, int32 rangeMin, int32 rangeMax) override {
        bars.push_back({id, title.GetUTF8String(), rangeMin, rangeMax, {}, false});
        events.push_back("open " + std::to_string(bars.size() - 1));
    }
    void SetPosition(uint64 id, int32 position) override { Find(id).positions.push_back(position); }
    void SetTaskText(uint64, const PMString&) override {}
    void Close(uint64 id) override {
        Bar& bar = Find(id);
        bar.closed = true;
        events.push_back("close " + std::to_string(&bar - bars.data()));
    }
    Bar& Find(uint64 id) {
        for (auto& b : bars)
            if (b.id == id) return b;
        ADD_FAILURE() << "unknown progress bar " << id;
        return bars.front();
    }
    std::vector<Bar> bars;
    std::vector<std::string> events;  // "open <n>" / "close <n>", n = index in bars
};

// Installs the recording sinks and the plug-in's strings for each test.
class ReaderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        QLUIResources::InstallStrings();
        previousAlerts_ = SetAlertSink(&alerts);
        previousProgress_ = SetProgressSink(&progress);
    }
    void TearDown() override {
        SetAlertSink(previousAlerts_);
        SetProgressSink(previousProgress_);
    }

    // Writes `content` to a file of that name in the test's folder; answers
    // its path.
    std::string Write(const std::string& name, const std::string& content) const {
        qltest::WriteText(dir.Path() / name, content);
        return (dir.Path() / name).string();
    }

    RecordingAlertSink alerts;
    RecordingProgressSink progress;
    qltest::TempDir dir{"qlreader"};

private:
    IAlertSink* previousAlerts_ = nullptr;
    IProgressSink* previousProgress_ = nullptr;
};

}  // namespace readertest
