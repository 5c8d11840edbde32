// The upload progress task without a real transfer: the panel's look while a
// worker runs and after it, the alerts held back while the panel is missing,
// the task's installation at start-up and removal at shut-down, and the
// worker thread's own rules.
#include <atomic>
#include <thread>

#include "host/sdk/ISession.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/send/QLSendEvents.h"
#include "quillonui/send/QLUIIdleTask.h"
#include "quillonui/send/QLUploadWorker.h"
#include "tests/worker/WorkerTest.h"
#include "tests/support/WorkerTestHooks.h"

namespace {

using workertest::PanelLook;

const std::string kStatusLine = "Uploading to Quillon: ";
// The look after a worker ends: the bare status line, the bar at 0 and both flags false.
const PanelLook kIdleLook{kStatusLine, false, 0, false};

// A false g_sendToAllowed is read as a running worker; at 0 % only the text updates while the bar
// keeps its earlier 12, and from 37 % the bar follows the percentage.
TEST_F(WorkerTest, TheTextShowsThePercentageAndTheBarFollowsOnceAboveZero) {
    OpenPanel();
    SetBar(12);
    g_sendToAllowed = false;  // as a worker sets it
    g_UploadPercent = 0;

    // Each run asks to be run again after kRunIntervalMs.
    EXPECT_EQ(RunTask(), QLUIIdleTask::kRunIntervalMs);
    EXPECT_EQ(Look(), (PanelLook{"Uploading to Quillon: 0 %", true, 12, true})) << "the bar stays where it was";
    g_UploadPercent = 37;
    RunTask();
    EXPECT_EQ(Look(), (PanelLook{"Uploading to Quillon: 37 %", true, 37, true}));

    // The worker has ended: the panel's idle look, given once per idle period.
    g_sendToAllowed = true;
    RunTask();
    EXPECT_EQ(Look(), kIdleLook);
    SetBar(5);
    RunTask();
    EXPECT_EQ(Look().bar, 0) << "the bar is held at 0 on every run";
    EXPECT_TRUE(alerts_.shown.empty());
}

// Without a panel the error flag stays set so the alert can wait; once the panel opens, the next
// run shows one warning and clears the flag, and later runs show nothing more.
TEST_F(WorkerTest, FailuresAndTheRetryQuestionWaitForThePanel) {
    g_UploadError = true;
    EXPECT_EQ(RunTask(), QLUIIdleTask::kRunIntervalMs);
    EXPECT_TRUE(alerts_.shown.empty()) << "no panel yet";
    EXPECT_TRUE(g_UploadError.load());

    OpenPanel();
    RunTask();
    EXPECT_EQ(AlertLines(), std::vector<std::string>{"warning: Could not connect to the Quillon server.: Upload Failed"});
    EXPECT_FALSE(g_UploadError.load());
    RunTask();
    EXPECT_EQ(alerts_.shown.size(), 1u) << "shown once";
    EXPECT_EQ(Look(), kIdleLook);
}

// Without the panel a send that ended sent or cancelled is still reported
// (a retry from the outbox must drop its entry, whose PDF the worker has
// deleted, and start the next); a failure waits for the panel's alert.
TEST_F(WorkerTest, WithoutThePanelOnlyOutcomesWithoutAnAlertAreReported) {
    // Take drains events left by earlier tests, so each case sees only its own.
    QLSendEvents::Take();
    const struct {
        const char* what;
        bool error;
        bool cancelled;
        bool reported;
        QLSendEvents::Event::Kind kind;
    } cases[] = {
        {"sent", false, false, true, QLSendEvents::Event::kSent},
        {"cancelled", true, true, true, QLSendEvents::Event::kCancelled},
        {"failed", true, false, false, QLSendEvents::Event::kFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_UploadError = c.error;
        g_UploadCancelled = c.cancelled;
        // Two runs per case show that a failure is never reported and keeps g_UploadEnded set,
        // while sent or cancelled is reported once and clears it; the cancel flag ends cleared
        // either way.
        g_UploadEnded = true;
        RunTask();
        RunTask();
        const std::vector<QLSendEvents::Event> events = QLSendEvents::Take();
        ASSERT_EQ(events.size(), c.reported ? 1u : 0u);
        if (c.reported) {
            EXPECT_EQ(events[0].kind, c.kind);
        }
        EXPECT_EQ(g_UploadEnded.load(), !c.reported);
        EXPECT_FALSE(g_UploadCancelled.load());
        EXPECT_TRUE(alerts_.shown.empty());
    }
    // Clears the flags the failed case left set, so later tests start without a pending failure.
    g_UploadEnded = false;
    g_UploadError = false;
}

// Error code 28 makes the task ask about a retry; Yes with the start refused reports that the
// upload could not start and restores the code, so the next run asks again and No ends the retry.
TEST_F(WorkerTest, ARetryThatCannotStartIsReportedAndAskedAgain) {
    OpenPanel();
    const auto pdf = WritePdf("Retry.pdf", 1000);
    HandOffFtp(pdf, "ftp://127.0.0.1:9/Retry.pdf", "designer", "s3cret");
    g_FTPUploadError = 28;
    // Only the next start is refused.
    qluploadworker_test::RefuseNextStarts(1);
    alerts_.answers = {"Yes", "No"};

    RunTask();
    EXPECT_EQ(g_FTPUploadError.load(), 28) << "the code is back, to be asked about again";
    EXPECT_FALSE(QLUploadWorker::IsRunning());
    RunTask();
    const std::string question =
        "modal: The file could not be uploaded to FTP, even after 5 failed retries. Would you like to retry again? "
        "[Yes|No] default=No";
    EXPECT_EQ(AlertLines(), (std::vector<std::string>{
                                question, "information: The upload to the FTP server could not be started.", question}));
    EXPECT_TRUE(std::filesystem::exists(pdf)) << "\"No\" keeps the PDF for sending again";
    // After No, the error code and retry flag are cleared and sending is allowed again.
    EXPECT_EQ(g_FTPUploadError.load(), 0);
    EXPECT_FALSE(g_FTPRetry.load());
    EXPECT_TRUE(g_sendToAllowed.load());
}

// Each case leaves either the PDF path or the address empty; the worker still starts and ends,
// clears the earlier error, and leaves the PDF on disk.
TEST_F(WorkerTest, AnEmptyPdfPathOrAddressUploadsAndDeletesNothing) {
    const auto pdf = WritePdf("Kept.pdf", 1000);
    const struct {
        const char* what;
        std::string pdf;
        std::string url;
    } cases[] = {
        {"no PDF path", "", "http://127.0.0.1:9"},
        {"no address", pdf.string(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_SendToOption = "Quillon";
        g_PdfFile = c.pdf;
        g_UrlInfo = c.url;
        g_UploadError = true;  // left from an earlier send
        g_sendToAllowed = true;
        ASSERT_TRUE(QLUploadWorker::Start(UploadPdfFile));
        QLUploadWorker::Join();
        EXPECT_FALSE(QLUploadWorker::IsRunning());
        EXPECT_TRUE(g_sendToAllowed.load());
        EXPECT_FALSE(g_UploadError.load()) << "the worker starts from cleared results";
        EXPECT_TRUE(std::filesystem::exists(pdf));
    }
}

TEST_F(WorkerTest, OneWorkerAtATime) {
    std::atomic<bool> release{false};
    // gate is static because the captureless lambda, turned into a function pointer by the unary
    // plus, cannot capture release.
    static std::atomic<bool>* gate = nullptr;
    gate = &release;
    auto* waiting = +[](void*) -> void* {
        while (!gate->load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return nullptr;
    };
    ASSERT_TRUE(QLUploadWorker::Start(waiting));
    EXPECT_TRUE(QLUploadWorker::IsRunning());
    EXPECT_FALSE(QLUploadWorker::Start(waiting)) << "a worker still runs";
    release = true;
    QLUploadWorker::Join();
    EXPECT_FALSE(QLUploadWorker::IsRunning());
    // Reset before the second start so the new worker waits again until it is released.
    release = false;
    ASSERT_TRUE(QLUploadWorker::Start(waiting)) << "the ended worker makes room";
    release = true;
    QLUploadWorker::Join();
}

TEST_F(WorkerTest, StartUpInstallsTheTaskAfter100MsAndShutDownRemovesItAndWaitsForTheWorker) {
    HostServices& services = host_->GetHostServices();
    ASSERT_TRUE(services.GetClock().SetVirtual(2026, 12, 16, 10, 0, 0));
    OpenPanel();
    // The task exists once the panel is open; start-up is what lists it in the idle scheduler, due
    // in 100 ms.
    EXPECT_EQ(Task()->TaskName().GetUTF8String(), "0x6c2d1kQLUIIdleTaskKey");

    host_->Startup();
    ASSERT_TRUE(Task());
    bool listed = false;
    for (const auto& task : services.GetIdleScheduler().List())
        if (task.name.GetUTF8String() == "0x6c2d1kQLUIIdleTaskKey") {
            listed = true;
            EXPECT_EQ(task.dueInMs, 100);
        }
    EXPECT_TRUE(listed);

    // The host runs it: an HTTP failure is shown at the first run, 100 ms on.
    g_UploadError = true;
    // RunIdle advances scheduler time: after 99 ms the task is not yet due, and one more
    // millisecond runs it and shows the HTTP failure.
    services.GetIdleScheduler().RunIdle(99);
    EXPECT_TRUE(alerts_.shown.empty());
    services.GetIdleScheduler().RunIdle(1);
    EXPECT_EQ(alerts_.shown.size(), 1u);

    // Shut-down waits for a worker that still runs.
    static std::atomic<bool> finished{false};
    // finished is static so the captureless worker can set it, and it must be true by the time
    // Shutdown returns.
    finished = false;
    ASSERT_TRUE(QLUploadWorker::Start(+[](void*) -> void* {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        finished = true;
        return nullptr;
    }));
    host_->Shutdown();
    EXPECT_TRUE(finished.load());
    EXPECT_FALSE(QLUploadWorker::IsRunning());
    // After shutdown no scheduled task carries the task's name.
    for (const auto& task : services.GetIdleScheduler().List())
        EXPECT_NE(task.name.GetUTF8String(), "0x6c2d1kQLUIIdleTaskKey") << "uninstalled";
}

}  // namespace
