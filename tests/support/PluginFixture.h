#pragma once
// The plug-in in-process for a test, set up and put back in one place.
//
// Every test gets a folder of its own with the plug-in folder under it
// (XDG_DATA_HOME points there), an alert sink that records what is shown,
// the suite's time limits through the connection's timing seam, and every
// process-wide value of the plug-in as it is at load. As the suite asks, the
// store keeps its settings file in the test folder and the host application
// is made; with the plug-in on top, its factories are installed, the host's
// user interface comes up and the settings name a server where nothing
// listens (user "designer", password "proof123"). Everything is put back
// after the test, in reverse order.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/app/HostApplication.h"
#include "host/app/HostUI.h"
#include "host/sdk/CAlert.h"
#include "host/sdk/InterfacePtr.h"
#include "quillonui/net/QLConnection.h"
#include "store/api/IQLSettings.h"
#include "tests/support/RecordingAlerts.h"
#include "tests/support/TempDir.h"

namespace qltest {

// Puts every process-wide value of the plug-in back as it is at load: the
// upload inputs, outcome and hand-off, the outbox's queue and seams, the
// send's texts, the client header lines, the refresh request, the timing,
// the test seams of the uploads and the upload workers, and the group
// overview's values with the host's extension library.
void ResetPluginValues();

// The build's program folder (qlhost, the plug-in and the host's extension
// library under Frameworks/): the host application's folder of the tests.
std::string HostProgramFolder();

struct PluginSetup {
    enum class Level {
        kNone,    // no host: the plug-in's functions called directly
        kHost,    // the store and the host application
        kPlugIn,  // and the plug-in's factories and the host's user interface
    };
    // Prefix of the test's temporary folder.
    std::string tempName = "ql-plugin-test";
    Level level = Level::kPlugIn;
    // The suite's time limits (the defaults are the product's).
    QLConnection::Timing timing;
    // Makes the plug-in folder before the test (else the plug-in makes it).
    bool makePluginFolder = false;
};

class PluginFixture : public ::testing::Test {
protected:
    explicit PluginFixture(PluginSetup setup);
    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& Temp() const { return temp_.Path(); }
    // The plug-in folder the plug-in uses in this test.
    std::filesystem::path PluginFolder() const { return Temp() / "data" / "Quillon"; }
    // The workspace's settings (with the host only).
    InterfacePtr<IQLSettings> Settings() const;
    // The alerts shown so far as "kind: message".
    std::vector<std::string> AlertLines() const { return alerts_.Lines(); }

    RecordingAlerts alerts_;
    std::unique_ptr<HostApplication> host_;
    std::unique_ptr<HostUI> ui_;

private:
    PluginSetup setup_;
    TempDir temp_;
    std::optional<std::string> previousDataHome_;
    IAlertSink* previousAlerts_ = nullptr;
};

}  // namespace qltest
