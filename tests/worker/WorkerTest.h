#pragma once
// Base of the upload worker tests: the plug-in fixture (host, store, the
// plug-in in-process, the host's user interface, a plug-in folder of the
// test's own, the process-wide values as at load, an alert sink that records
// alerts and answers modal ones from a queue) with short time limits. The
// upload progress task is run by hand (as the host would every 10 ms) so
// that each test sees every run.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/sdk/IIdleTask.h"
#include "host/sdk/InterfacePtr.h"
#include "tests/support/PluginFixture.h"
#include "tests/support/TextFiles.h"

namespace workertest {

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

class WorkerTest : public qltest::PluginFixture {
protected:
    WorkerTest();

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
    // True when the outbox keeps a PDF named `name` of `size` bytes (a failed
    // or cancelled send's); the entry is then discarded, so that the next
    // case starts from an empty outbox.
    static bool TakeFromOutbox(const std::string& name, std::uintmax_t size);
    // The hand-off of a send to the Quillon server or an FTP server.
    static void HandOffHttp(const std::filesystem::path& pdf, const std::string& serverURL, const std::string& user,
                            const std::string& password, const std::string& project);
    static void HandOffFtp(const std::filesystem::path& pdf, const std::string& url, const std::string& user,
                           const std::string& password);

    // The alerts shown so far as "kind: message", modal ones with their
    // buttons and default button.
    std::vector<std::string> AlertLines() const;
};
