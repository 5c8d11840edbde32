#pragma once
// Base of the upload worker tests: a host application with the store, the
// plug-in loaded in-process, the host's user interface, a plug-in folder of
// the test's own (XDG_DATA_HOME), the process-wide upload values as at load,
// short time limits, and an alert sink that records alerts and answers
// modal ones from a queue. The upload progress task is run by hand (as the
// host would every 10 ms) so that each test sees every run.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/RecordingAlerts.h"
#include "host/app/HostApplication.h"
#include "host/app/HostUI.h"
#include "host/sdk/CAlert.h"
#include "host/sdk/IIdleTask.h"
#include "host/sdk/InterfacePtr.h"
#include "store/api/IQLSettings.h"
#include "tests/support/TempDir.h"

namespace workertest {

using Alerts = qltest::RecordingAlerts;

// The upload status text and progress bar as the panel shows them.
struct PanelLook {
    std::string status;
    bool statusShown = false;
    double bar = 0;
    bool barShown = false;
    friend bool operator==(const PanelLook&, const PanelLook&) = default;
};
std::ostream& operator<<(std::ostream& out, const PanelLook& look);

}  // namespace workertest

class WorkerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows the Projects panel (made on first showing).
    void OpenPanel();
    workertest::PanelLook Look() const;
    void SetBar(double value) const;

    // The upload progress task on the session boss.
    InterfacePtr<IIdleTask> Task() const;
    uint32 RunTask() const { return Task()->RunTask(0, nullptr); }
    // Runs the task every 10 ms until no worker runs and its outcome has
    // been shown (the send allowed again, no failure pending); answers the
    // looks of the panel after each run.
    std::vector<workertest::PanelLook> RunUntilSettled(std::chrono::seconds limit = std::chrono::seconds(60));

    // A PDF of `size` bytes in the plug-in folder.
    std::filesystem::path WritePdf(const std::string& name, std::size_t size) const;
    static std::string ReadFile(const std::filesystem::path& file);
    // The hand-off of a send to the Quillon server or an FTP server.
    static void HandOffHttp(const std::filesystem::path& pdf, const std::string& serverURL, const std::string& user,
                            const std::string& password, const std::string& project);
    static void HandOffFtp(const std::filesystem::path& pdf, const std::string& url, const std::string& user,
                           const std::string& password);

    // The alerts shown so far as "kind: message".
    std::vector<std::string> AlertLines() const;

    std::filesystem::path PluginFolder() const { return temp_.Path() / "data" / "Quillon"; }
    const std::filesystem::path& Temp() const { return temp_.Path(); }

    workertest::Alerts alerts_;
    std::unique_ptr<HostApplication> host_;
    std::unique_ptr<HostUI> ui_;

private:
    qltest::TempDir temp_{"qlworker-test"};
    std::optional<std::string> previousDataHome_;
    IAlertSink* previousAlerts_ = nullptr;
};
