// Sends uploaded by the worker and followed by the upload progress task, as
// the user sees them in the Projects panel: to qlserver over HTTP and to
// tests/servers/ftpserver.py, with the PDF deleted or kept, the failure
// alerts and the FTP retry question.
#include <algorithm>
#include <fstream>
#include <memory>
#include <thread>

#include <curl/curl.h>

#include "quillonui/common/QLGlobals.h"
#include "quillonui/net/QLConnection.h"
#include "quillonui/outbox/QLOutbox.h"
#include "quillonui/send/QLSendEvents.h"
#include "quillonui/send/QLUIIdleTask.h"
#include "quillonui/send/QLUploadWorker.h"
#include "tests/support/FtpServer.h"
#include "tests/support/LoopbackPorts.h"
#include "tests/support/SuiteServer.h"
#include "tests/support/UploadTestHooks.h"
#include "tests/worker/WorkerTest.h"

namespace {

namespace fs = std::filesystem;
using workertest::PanelLook;

const PanelLook kIdleLook{"Uploading to Quillon: ", false, 0, false};
const std::string kRetryQuestion =
    "modal: The file could not be uploaded to FTP, even after 5 failed retries. Would you like to retry again? "
    "[Yes|No] default=No";

class HttpWorkerTest : public WorkerTest {
protected:
    static void SetUpTestSuite() { server_.Start(); }
    static void TearDownTestSuite() { server_.Stop(); }
    void SetUp() override {
        WorkerTest::SetUp();
        ASSERT_TRUE(server_.Started());
        OpenPanel();
    }
    static qltest::QlServerInstance& Server() { return *server_; }

private:
    static inline qltest::SuiteServer server_;
};

TEST_F(HttpWorkerTest, AnUploadShowsItsProgressDeletesThePdfAndReturnsToIdle) {
    const fs::path pdf = WritePdf("Brochure.pdf", 4 << 20);
    const std::string sent = qltest::ReadText(pdf);
    HandOffHttp(pdf, Server().Url(""), "designer", "proof123", "101");
    // The server takes its time to answer once it has the file.
    ASSERT_EQ(Server().Get("/_qlserver/fault?mode=delay:300&path=/indd_filetransfer.asp").status, 200);

    ASSERT_TRUE(QLUploadWorker::Start(UploadPdfFile));
    const std::vector<PanelLook> looks = RunUntilSettled();

    EXPECT_NE(std::find(looks.begin(), looks.end(), PanelLook{"Uploading to Quillon: 100 %", true, 100, true}),
              looks.end())
        << "the whole file sent, waiting for the answer";
    const PanelLook sentLook{"Sent to Quillon: Brochure.pdf", true, 0, false};
    for (const PanelLook& look : looks) {
        if (look.statusShown && !(look == sentLook)) {
            EXPECT_EQ(look.status.rfind("Uploading to Quillon: ", 0), 0u) << look;
        }
    }
    // The completed send stays in view for a while, then the idle look.
    EXPECT_EQ(looks.back(), sentLook);
    for (int run = 1; run < QLUIIdleTask::kNoteRuns - 1; ++run) RunTask();
    EXPECT_EQ(Look(), sentLook);
    RunTask();
    RunTask();
    EXPECT_EQ(Look(), kIdleLook);
    EXPECT_EQ(g_UploadPercent.load(), 100);
    EXPECT_GT(g_UploadBytesTotal.load(), 4 << 20) << "the form: the file and its part's head";
    EXPECT_EQ(g_UploadBytesDone.load(), g_UploadBytesTotal.load());
    EXPECT_FALSE(fs::exists(pdf)) << "the worker deletes the uploaded PDF";
    EXPECT_TRUE(qltest::ReadText(Server().Data() / "uploads" / "101" / "Brochure.pdf") == sent);
    EXPECT_TRUE(alerts_.shown.empty());
}

TEST_F(HttpWorkerTest, AFailedUploadWarnsOnceAndKeepsThePdf) {
    const fs::path pdf = WritePdf("Refused.pdf", 64 << 10);
    HandOffHttp(pdf, Server().Url(""), "designer", "wrong", "101");

    ASSERT_TRUE(QLUploadWorker::Start(UploadPdfFile));
    RunUntilSettled();
    RunTask();

    EXPECT_EQ(AlertLines(), std::vector<std::string>{"warning: Could not connect to the Quillon server.: Upload Failed"});
    EXPECT_EQ(Look(), kIdleLook);
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_TRUE(TakeFromOutbox("Refused.pdf", 64 << 10)) << "a failed upload keeps its PDF in the outbox";
    EXPECT_FALSE(fs::exists(Server().Data() / "uploads" / "101" / "Refused.pdf"));
}

class FtpWorkerTest : public WorkerTest {
protected:
    static std::vector<std::string> Users() {
        return {"--user", "designer:s3cret:elradfmwMT", "--user", "noappend:n0app:elrwMT"};
    }
    void SetUp() override {
        WorkerTest::SetUp();
        OpenPanel();
    }
};

TEST_F(FtpWorkerTest, RefusalsShowTheirAlertAndKeepThePdf) {
    qltest::FtpServer server(Users());
    ASSERT_TRUE(server.Start());
    std::ofstream(server.Root() / "Existing.pdf") << "already there";
    const struct {
        const char* what;
        std::string path;
        std::string password;
        int32 code;
        std::string alert;
    } cases[] = {
        {"login refused", "/Login.pdf", "wrong", CURLE_LOGIN_DENIED,
         "warning: Login Denied. Please check your FTP username and password."},
        {"folder that cannot be entered", "/nofolder/Access.pdf", "s3cret", CURLE_REMOTE_ACCESS_DENIED,
         "warning: Access Denied. Please check your FTP settings."},
        {"file already on the server", "/Existing.pdf", "s3cret", kQLFTPFileExists,
         "warning: This file is already on FTP. Please contact your Quillon administrator for help."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        alerts_.shown.clear();
        const fs::path pdf = WritePdf("Local.pdf", 64 << 10);
        HandOffFtp(pdf, server.BaseUrl() + c.path, "designer", c.password);

        ASSERT_TRUE(QLUploadWorker::Start(UploadPdfFile));
        QLUploadWorker::Join();
        EXPECT_EQ(g_FTPUploadError.load(), c.code);
        RunUntilSettled();
        RunTask();

        EXPECT_EQ(AlertLines(), std::vector<std::string>{c.alert});
        EXPECT_EQ(Look(), kIdleLook);
        EXPECT_FALSE(fs::exists(pdf));
        EXPECT_TRUE(TakeFromOutbox("Local.pdf", 64 << 10)) << "the PDF is kept in the outbox";
    }
    EXPECT_EQ(qltest::ReadText(server.Root() / "Existing.pdf"), "already there");
}

TEST_F(FtpWorkerTest, AFailureAfterRetriesAsksAgainAfterEachRetryAndNoKeepsThePdf) {
    // The first transfer breaks after 256 KiB and this user may not append:
    // every attempt to continue the partial file is refused.
    auto args = Users();
    args.insert(args.end(), {"--cut-after", std::to_string(256 << 10)});
    qltest::FtpServer server(args);
    ASSERT_TRUE(server.Start());
    const fs::path pdf = WritePdf("Poster.pdf", 1 << 20);
    HandOffFtp(pdf, server.BaseUrl() + "/Poster.pdf", "noappend", "n0app");
    alerts_.answers = {"Yes", "No"};
    QLSendEvents::Take();

    ASSERT_TRUE(QLUploadWorker::Start(UploadPdfFile));
    RunUntilSettled();
    RunTask();

    EXPECT_EQ(AlertLines(), (std::vector<std::string>{kRetryQuestion, kRetryQuestion}));
    // One end, reported once the retry the user asked for has failed too.
    const std::vector<QLSendEvents::Event> events = QLSendEvents::Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, QLSendEvents::Event::kFailed);
    EXPECT_EQ(events[0].file, "Poster.pdf");
    EXPECT_FALSE(fs::exists(pdf));
    // The entry says why, in the transfer's own words (libcurl's text of
    // its code).
    const std::vector<QLOutbox::Entry> kept = QLOutbox::List();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept[0].record.reason.starts_with("upload failed: ")) << kept[0].record.reason;
    EXPECT_GT(kept[0].record.reason.size(), std::string("upload failed: ").size());
    EXPECT_FALSE(kept[0].record.reason.starts_with("upload failed: error ")) << kept[0].record.reason;
    EXPECT_TRUE(TakeFromOutbox("Poster.pdf", 1 << 20)) << "\"No\" keeps the PDF in the outbox";
    EXPECT_TRUE(g_sendToAllowed.load());
    EXPECT_FALSE(g_FTPRetry.load());
    EXPECT_EQ(g_FTPUploadError.load(), 0);
    EXPECT_EQ(Look(), kIdleLook);
    EXPECT_EQ(server.Count("STOR "), 1) << "the partial file is never sent again from the start";
    EXPECT_EQ(server.Count("APPE "), 11) << "five attempts by the send after the break, six by the retry";
    EXPECT_EQ(fs::file_size(server.Root() / "Poster.pdf"), 256u << 10);
}

TEST_F(FtpWorkerTest, YesContinuesThePartialFileOfTheFailedUpload) {
    qltest::FtpServer server(Users());
    ASSERT_TRUE(server.Start());
    const fs::path pdf = WritePdf("Catalog.pdf", 2 << 20);
    const std::string whole = qltest::ReadText(pdf);
    // What a transfer broken after 700 000 bytes left on the server, and the
    // state the send's worker ended in after its retries.
    std::ofstream(server.Root() / "Catalog.pdf", std::ios::binary) << whole.substr(0, 700000);
    HandOffFtp(pdf, server.BaseUrl() + "/Catalog.pdf", "designer", "s3cret");
    g_FTPUploadError = CURLE_OPERATION_TIMEDOUT;
    g_FTPRetry = true;
    alerts_.answers = {"Yes"};

    const std::vector<PanelLook> looks = RunUntilSettled();

    EXPECT_EQ(AlertLines(), std::vector<std::string>{kRetryQuestion});
    EXPECT_TRUE(qltest::ReadText(server.Root() / "Catalog.pdf") == whole) << "the stored file differs";
    EXPECT_EQ(server.Count("STOR "), 0);
    EXPECT_EQ(server.Count("APPE "), 1);
    EXPECT_FALSE(fs::exists(pdf)) << "the retry deletes the uploaded PDF";
    EXPECT_EQ(g_UploadPercent.load(), 100);
    // The part already on the server counts as sent.
    EXPECT_EQ(g_UploadBytesTotal.load(), 2 << 20);
    EXPECT_EQ(g_UploadBytesDone.load(), 2 << 20);
    EXPECT_EQ(looks.back(), (PanelLook{"Sent to FTP Server: Catalog.pdf", true, 0, false}));
}

// A stop asked for while the FTP transfer moves ends it: the worker ends
// with libcurl's "aborted" code and no further attempt, the part stored
// stays on the server and the PDF in the plug-in folder, and a retry later
// continues that part.
TEST_F(FtpWorkerTest, AStopEndsTheTransferAndLeavesThePartialFileForAResume) {
    qltest::FtpServer server(Users());
    ASSERT_TRUE(server.Start());
    // Large enough that the transfer still runs when the stop comes; sparse,
    // so that it costs no disk here.
    const fs::path pdf = WritePdf("Annual.pdf", 16);
    constexpr std::uintmax_t kSize = std::uintmax_t{256} << 20;
    fs::resize_file(pdf, kSize);
    HandOffFtp(pdf, server.BaseUrl() + "/Annual.pdf", "designer", "s3cret");

    ASSERT_TRUE(QLUploadWorker::Start(UploadPdfFile));
    while (QLUploadWorker::IsRunning() && g_UploadPercent.load() < 1) std::this_thread::yield();
    QLUploadWorker::RequestStop();
    QLUploadWorker::Join();

    EXPECT_EQ(g_FTPUploadError.load(), CURLE_ABORTED_BY_CALLBACK);
    EXPECT_TRUE(g_sendToAllowed.load());
    EXPECT_TRUE(fs::exists(pdf)) << "the PDF stays for a retry";
    EXPECT_EQ(server.Count("STOR "), 1) << "no attempt after the stop";
    // The server keeps reading what was already on its way after the stop;
    // the part it holds is final once it has seen the transfer end.
    for (int i = 0; i < 500 && server.Count("incomplete ") == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(server.Root() / "Annual.pdf"));
    const std::uintmax_t stored = fs::file_size(server.Root() / "Annual.pdf");
    EXPECT_LT(stored, kSize);

    // The retry continues the part on the server: the stop of the last
    // upload is not this one's.
    g_FTPRetry = true;
    g_FTPUploadError = 0;
    ASSERT_TRUE(QLUploadWorker::Start(UploadPdfFileToFTP));
    QLUploadWorker::Join();
    EXPECT_EQ(g_FTPUploadError.load(), 0);
    EXPECT_EQ(server.Count("APPE "), stored > 0 ? 1 : 0);
    EXPECT_EQ(fs::file_size(server.Root() / "Annual.pdf"), kSize);
    EXPECT_FALSE(fs::exists(pdf));
}

// A stop asked for during the wait between FTP attempts ends the wait at
// once, with no attempt after it.
TEST_F(FtpWorkerTest, AStopEndsTheWaitBetweenAttempts) {
    QLConnection::Timing timing = QLConnection::GetTiming();
    timing.ftpRetryUnit = std::chrono::seconds(60);
    QLConnection::SetTiming(timing);
    int waits = 0;
    qlconnection_test::SetRetryWaitObserver([&waits](std::chrono::milliseconds) {
        ++waits;
        QLUploadWorker::RequestStop();
    });
    const fs::path pdf = WritePdf("Nowhere.pdf", 1 << 10);
    HandOffFtp(pdf, "ftp://127.0.0.1:" + std::to_string(qltest::FreeLoopbackPort()) + "/Nowhere.pdf", "designer",
               "s3cret");

    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(QLUploadWorker::Start(UploadPdfFile));
    QLUploadWorker::Join();
    qlconnection_test::SetRetryWaitObserver({});

    EXPECT_EQ(waits, 1);
    EXPECT_EQ(g_FTPUploadError.load(), CURLE_COULDNT_CONNECT) << "the last attempt's code stays";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30)) << "the minute's wait was cut";
    EXPECT_TRUE(fs::exists(pdf));
}

}  // namespace

// Each worker starts from a clean outcome: what a previous send left (its
// 100 %, its failure, its FTP code and retry mark) is gone before the new
// upload runs, so an upload that fails before any progress shows 0 %, not
// the earlier send's percentage.
TEST_F(WorkerTest, AWorkerClearsThePreviousSendsOutcomeBeforeItsUpload) {
    const std::string closedFtp = "ftp://127.0.0.1:" + std::to_string(qltest::FreeLoopbackPort()) + "/Late.pdf";
    struct Case {
        const char* what;
        void* (*entry)(void*);
        bool ftp;
        // What the previous send left.
        bool leftUploadError;
        int32 leftFtpCode;
        bool leftFtpRetry;
        // The outcome of the new upload.
        bool uploadError;
        int32 ftpCode;
        bool ftpRetry;
    };
    const Case cases[] = {
        {"send to the Quillon server", UploadPdfFile, false, true, kQLFTPFileExists, true, true, 0, false},
        {"send to an FTP server", UploadPdfFile, true, true, kQLFTPFileExists, false, false, CURLE_COULDNT_CONNECT,
         true},
        // A retry is started by the progress task once it has cleared the
        // failure and marked the retry, which continues the partial file.
        {"FTP retry", UploadPdfFileToFTP, true, false, 0, true, false, CURLE_COULDNT_CONNECT, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path pdf = WritePdf("Late.pdf", 64 << 10);
        if (c.ftp)
            HandOffFtp(pdf, closedFtp, "designer", "s3cret");
        else
            HandOffHttp(pdf, qltest::UnusedServerURL(), "designer", "proof123", "101");
        g_UploadPercent = 100;
        g_UploadError = c.leftUploadError;
        g_FTPUploadError = c.leftFtpCode;
        g_FTPRetry = c.leftFtpRetry;

        ASSERT_TRUE(QLUploadWorker::Start(c.entry));
        QLUploadWorker::Join();

        EXPECT_EQ(g_UploadPercent.load(), 0) << "the failed upload made no progress";
        EXPECT_EQ(g_UploadError.load(), c.uploadError);
        EXPECT_EQ(g_FTPUploadError.load(), c.ftpCode);
        EXPECT_EQ(g_FTPRetry.load(), c.ftpRetry);
        EXPECT_TRUE(g_sendToAllowed.load());
    }
}
