/*
 * Fixture helpers for the worker tests: a plug-in set-up with long timeouts and a 10 ms FTP retry
 * unit, hand-off helpers that fill the globals the upload worker reads, readers for the Projects
 * panel's upload status text and progress bar, a loop that drives the upload idle task until the
 * send has ended, and a text form of the alerts shown. Look and SetBar find their widgets through
 * the open panel, so OpenPanel must run first. RunUntilSettled's stop condition reads the same
 * globals the worker writes and the idle task clears.
 */
#include "tests/support/LoopbackPorts.h"
#include "tests/worker/WorkerTest.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "host/app/UIDriver.h"
#include "host/sdk/IControlView.h"
#include "host/sdk/IPanelControlData.h"
#include "host/sdk/IProgressBarControlData.h"
#include "host/sdk/ISession.h"
#include "host/sdk/ITextControlData.h"
#include "host/sdk/PalettePanelUtils.h"
#include "quillonui/net/QLConnection.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/outbox/QLOutbox.h"
#include "quillonui/plugin/QLUIPlugIn.h"
#include "quillonui/send/QLUploadWorker.h"
#include "store/QLStore.h"

namespace workertest {

// This is the text a PanelLook gives in failure messages, for example {status "Uploading to
// Quillon: " hidden, bar 0 hidden}.
std::ostream& operator<<(std::ostream& out, const PanelLook& look) {
    return out << "{status \"" << look.status << "\" " << (look.statusShown ? "shown" : "hidden") << ", bar "
               << look.bar << " " << (look.barShown ? "shown" : "hidden") << "}";
}

namespace {

// A widget of the Projects panel (not owned), or null.
IControlView* PanelWidget(WidgetID id) {
    // This returns null when the panel is not open or has no IPanelControlData; FindWidget
    // searches the panel's whole widget tree.
    InterfacePtr<IControlView> panel(PalettePanelUtils::QueryPanelByWidgetID(kQLUIPanelWidgetID));
    InterfacePtr<IPanelControlData> widgets(panel, UseDefaultIID());
    return widgets ? widgets->FindWidget(id, IPanelControlData::kSearchAllDepth) : nullptr;
}

}  // namespace

}  // namespace workertest

namespace {

// The 10 ms retry unit keeps the waits between FTP attempts short; a test that needs a long wait
// sets its own timing.
qltest::PluginSetup WorkerSetup() {
    qltest::PluginSetup setup;
    setup.tempName = "qlworker-test";
    setup.timing.connectTimeout = std::chrono::seconds(10);
    setup.timing.stallTimeout = std::chrono::seconds(60);
    setup.timing.ftpRetryUnit = std::chrono::milliseconds(10);
    setup.makePluginFolder = true;
    return setup;
}

}  // namespace

WorkerTest::WorkerTest() : PluginFixture(WorkerSetup()) {}

// The ASSERT returns from this void method, so a failed show skips the clearing below.
void WorkerTest::OpenPanel() {
    const UIStatus s = UIDriver::ShowPanel(kQLUIPanelWidgetID);
    ASSERT_TRUE(s.ok) << s.message;
    // The panel's refresh finds no server; what it shows is not these tests'.
    alerts_.shown.clear();
}

// When either widget is missing, this records a failure and returns a default look, so the
// caller's comparisons fail as well.
workertest::PanelLook WorkerTest::Look() const {
    workertest::PanelLook look;
    IControlView* statusView = workertest::PanelWidget(kQLUIUploadStatusTextWidgetID);
    IControlView* barView = workertest::PanelWidget(kQLUIUploadProgressBarWidgetID);
    InterfacePtr<ITextControlData> status(statusView, UseDefaultIID());
    InterfacePtr<IProgressBarControlData> bar(barView, UseDefaultIID());
    if (!status || !bar) {
        ADD_FAILURE() << "the panel has no upload status text or progress bar";
        return look;
    }
    look.status = status->GetString().Shown().GetUTF8String();
    look.statusShown = statusView->IsVisible();
    look.bar = bar->GetValue();
    look.barShown = barView->IsVisible();
    return look;
}

// ASSERT_TRUE only ends this method; the calling test carries on after the failure is recorded.
void WorkerTest::SetBar(double value) const {
    InterfacePtr<IProgressBarControlData> bar(workertest::PanelWidget(kQLUIUploadProgressBarWidgetID),
                                              UseDefaultIID());
    ASSERT_TRUE(bar);
    bar->SetValue(value);
}

// The upload progress task is looked up on the session by its interface ID.
InterfacePtr<IIdleTask> WorkerTest::Task() const {
    return InterfacePtr<IIdleTask>(GetExecutionContextSession(), IID_IQLUIIDLETASK);
}

// Each round runs the task once and records what the panel shows. The loop stops only when the
// worker has ended, sending is allowed again and neither the HTTP failure nor the FTP code is
// left. A failure therefore keeps the loop going until the task has shown it and cleared it.
// Rounds are 10 ms apart.
std::vector<workertest::PanelLook> WorkerTest::RunUntilSettled(std::chrono::seconds limit) {
    std::vector<workertest::PanelLook> looks;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        RunTask();
        looks.push_back(Look());
        if (!QLUploadWorker::IsRunning() && g_sendToAllowed.load() && !g_UploadError.load() &&
            g_FTPUploadError.load() == 0) {
            // The round above may have read the upload as running just before
            // the worker ended; one more round shows what the panel settles on.
            RunTask();
            looks.push_back(Look());
            return looks;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "the upload did not settle";
            return looks;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Only an entry with both this name and this PDF size matches. The first match is discarded and
// the result of Discard is returned; with no match the result is false.
bool WorkerTest::TakeFromOutbox(const std::string& name, std::uintmax_t size) {
    for (const QLOutbox::Entry& entry : QLOutbox::List())
        if (entry.record.fileName == name && entry.pdfBytes == size) return QLOutbox::Discard(entry.id);
    return false;
}

// The generator is seeded with 7, so the same size always gives the same bytes. A second call with
// the same name writes over the file in the plug-in folder.
std::filesystem::path WorkerTest::WritePdf(const std::string& name, std::size_t size) const {
    const std::filesystem::path file = PluginFolder() / name;
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (auto& b : bytes) b = static_cast<char>(random() & 0xFF);
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

void WorkerTest::HandOffHttp(const std::filesystem::path& pdf, const std::string& serverURL, const std::string& user,
                             const std::string& password, const std::string& project) {
    // Seven fields, the length ToList gives for a staged Quillon order; the two empty fields leave
    // out what that order fills with proxy details.
    g_SendToOption = "Quillon";
    g_PdfFile = pdf.string();
    g_UrlInfo = serverURL;
    g_QLDetailsVector = {user, password, project, "2", "1-4", "", ""};
}

void WorkerTest::HandOffFtp(const std::filesystem::path& pdf, const std::string& url, const std::string& user,
                            const std::string& password) {
    g_SendToOption = "FTP Server";
    g_PdfFile = pdf.string();
    g_UrlInfo = url;
    // The same order as FTP ToList: the URL, the local path, the user and the password.
    g_FTPDetailsVector = {url, pdf.string(), user, password};
    g_FTPAuthentication = 1;
}

// Each alert becomes "kind: message". A modal alert also lists its non-empty buttons and its
// default, which is counted from 1. For example, buttons Yes, No and an empty third with default 2
// give " [Yes|No] default=No".
std::vector<std::string> WorkerTest::AlertLines() const {
    std::vector<std::string> lines;
    for (const auto& a : alerts_.shown) {
        std::string line = std::string(qltest::KindName(a.kind)) + ": " + a.message.GetUTF8String();
        if (a.kind == CAlert::kModal) {
            line += " [";
            for (int i = 0; i < 3; ++i) {
                if (a.buttons[i].IsEmpty()) continue;
                // Checking for '[' puts a '|' only between names, so skipped empty buttons leave
                // no stray separators.
                if (line.back() != '[') line += '|';
                line += a.buttons[i].GetUTF8String();
            }
            line += "] default=" + a.buttons[a.defaultButton - 1].GetUTF8String();
        }
        lines.push_back(line);
    }
    return lines;
}
