/*
 * Gives each test a host application, a fresh temporary folder and two recording sinks. SetUp
 * swaps the alert and progress sinks in for the ones already installed, and TearDown puts the
 * earlier ones back, so every alert or progress call made during a test lands in `alerts_` or
 * `progress_`. The folder outlives the host because members are destroyed in reverse order. NewDoc
 * makes documents through the host's document manager. PathOf and FilesInDir let tests name files
 * in the folder and check which ones an operation left behind.
 */
#pragma once
// A host application with a fresh folder for files, sinks that record the
// alerts and progress bars shown, and helpers to make documents.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RecordingAlerts.h"
#include "host/app/HostApplication.h"
#include "host/sdk/CAlert.h"
#include "host/sdk/RangeProgressBar.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"

namespace hostservicestest {

namespace fs = std::filesystem;

using RecordingAlerts = qltest::RecordingAlerts;
using qltest::ReadText;
using qltest::WriteText;

// Keeps one Bar per progress id in a map. Open replaces any earlier bar with that id. SetPosition
// and Close use `operator[]`, so an id that was never opened still gets a default entry. Task text
// is dropped.
class RecordingProgress : public IProgressSink {
public:
    struct Bar {
        std::string title;
        int32 min = 0, max = 0;
        std::vector<int32> positions;
        bool closed = false;
    };
    void Open(uint64 id, const PMString& title, int32 rangeMin, int32 rangeMax) override {
        bars[id] = Bar{title.GetUTF8String(), rangeMin, rangeMax, {}, false};
    }
    void SetPosition(uint64 id, int32 position) override { bars[id].positions.push_back(position); }
    void SetTaskText(uint64, const PMString&) override {}
    void Close(uint64 id) override { bars[id].closed = true; }
    std::map<uint64, Bar> bars;
};

// The sinks that were in place before the test are kept, so TearDown can restore them even when a
// test fails partway through.
class HostServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousAlerts_ = SetAlertSink(&alerts_);
        previousProgress_ = SetProgressSink(&progress_);
    }
    void TearDown() override {
        SetAlertSink(previousAlerts_);
        SetProgressSink(previousProgress_);
    }

    HostServices& Services() { return host_.GetHostServices(); }
    DocumentManager& Docs() { return host_.GetDocumentManager(); }
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

    // The document manager's result is checked with EXPECT rather than ASSERT, so a failed New
    // still returns `r.doc` and the test carries on with it.
    UIDRef NewDoc(const std::string& name, int32 pages, bool facing = false) {
        DocumentManager::NewDocumentOptions options;
        options.name = PMString(name);
        options.pageCount = pages;
        options.facingPages = facing ? kTrue : kFalse;
        const auto r = Docs().New(options);
        EXPECT_TRUE(r.ok()) << r.message;
        return r.doc;
    }

    // The names of the files in the test folder.
    std::vector<std::string> FilesInDir() const {
        // The names are sorted, so tests can compare them with a fixed vector whatever order the
        // directory iterator gives.
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // It is declared before `dir_`, which is initialised from it, and before `host_`, so it is
    // destroyed after the host has let go of any files in it.
    qltest::TempDir temp_{"qlhostsvc"};  // goes after the host
    fs::path dir_ = temp_.Path();
    HostApplication host_;
    RecordingAlerts alerts_;
    RecordingProgress progress_;
    IAlertSink* previousAlerts_ = nullptr;
    IProgressSink* previousProgress_ = nullptr;
};

}  // namespace hostservicestest
