// The outbox in-process: a failed upload kept as the upload progress task
// hands it over, retries on the real worker against qlserver and the FTP
// server, the queue, pruning through the limits seam and damaged records.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/sdk/IClockSource.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/outbox/QLOutbox.h"
#include "quillonui/send/QLUploadWorker.h"
#include "tests/support/FtpServer.h"
#include "tests/support/PluginFixture.h"
#include "tests/support/SuiteServer.h"
#include "tests/support/TextFiles.h"

namespace {

namespace fs = std::filesystem;

qltest::PluginSetup OutboxSetup() {
    qltest::PluginSetup setup;
    setup.tempName = "ql-outbox-test";
    setup.makePluginFolder = true;
    return setup;
}

class OutboxTest : public qltest::PluginFixture {
protected:
    OutboxTest() : PluginFixture(OutboxSetup()) {}
    static void SetUpTestSuite() { server_.Start(); }
    static void TearDownTestSuite() { server_.Stop(); }

    // The plug-in's worker, as its start-up hands it in.
    static void UseRealWorker() {
        QLOutbox::SetUploads({[] { return QLUploadWorker::IsRunning(); },
                              [](bool ftp) { return QLUploadWorker::Start(ftp ? UploadPdfFileToFTP : UploadPdfFile); }});
    }
    fs::path WritePdf(const std::string& name, const std::string& content) const {
        const fs::path pdf = PluginFolder() / name;
        qltest::WriteText(pdf, content);
        return pdf;
    }
    // Every byte under the outbox folder, for a look for secrets.
    std::string AllOutboxText() const {
        std::string all;
        for (const auto& f : fs::recursive_directory_iterator(QLOutbox::Folder()))
            if (f.is_regular_file()) all += qltest::ReadText(f.path());
        return all;
    }
    // An entry made as a failed send's would be, failed `ageMs` ago.
    std::string AddEntry(const std::string& name, size_t bytes, int64 ageMs) {
        QLOutboxRecord record;
        record.target = "Quillon";
        record.address = "http://h";
        record.reason = "Upload Failed";
        record.failedAt = HostLocalMilliseconds() - ageMs;
        const auto id = QLOutbox::Add(record, WritePdf(name, std::string(bytes, 'p')).string());
        return id.value_or("");
    }
    static qltest::QlServerInstance& Server() { return *server_; }
    static bool ServerStarted() { return server_.Started(); }

private:
    static inline qltest::SuiteServer server_;
};

// A failed send to the Quillon server: the PDF moves into the outbox with
// its record and no password anywhere; a retry with the settings of now
// stores the file on the server, and its success removes the entry.
TEST_F(OutboxTest, AFailedHttpSendIsKeptAndARetrySendsItAndRemovesTheEntry) {
    ASSERT_TRUE(ServerStarted());
    const fs::path pdf = WritePdf("Brochure.pdf", std::string(300000, 'b'));
    std::string url = Server().Url("");
    url.insert(url.find("://") + 3, "designer:leaked@");
    g_SendToOption = "Quillon";
    g_PdfFile = pdf.string();
    g_UrlInfo = url + "?password=leaked2";
    g_QLDetailsVector = {"designer", "proof123", "101", "2", "1-4", "", "proxyuser:proxypw"};

    QLOutbox::UploadEnded({QLUploadOutcome::kFailed, "Quillon", pdf.string(), "Upload Failed"});

    const std::vector<QLOutbox::Entry> entries = QLOutbox::List();
    ASSERT_EQ(entries.size(), 1u);
    const QLOutbox::Entry& e = entries[0];
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_EQ(e.pdfPath, QLOutbox::Folder() + "/" + e.id + "/Brochure.pdf");
    EXPECT_EQ(e.pdfBytes, 300000u);
    EXPECT_EQ(e.record.address, Server().Url(""));
    EXPECT_EQ(e.record.projectID, "101");
    EXPECT_EQ(e.record.statusID, "2");
    EXPECT_EQ(e.record.pages, "1-4");
    EXPECT_EQ(e.record.reason, "Upload Failed");
    const std::string all = AllOutboxText();
    for (const char* secret : {"leaked", "proof123", "proxypw"}) EXPECT_EQ(all.find(secret), std::string::npos) << secret;

    Settings()->SetUserName(PMString("designer"));
    Settings()->SetPassword(PMString("proof123"));
    UseRealWorker();
    std::string message;
    ASSERT_EQ(QLOutbox::Retry(e.id, message), QLOutbox::RetryAnswer::kStarted) << message;
    EXPECT_EQ(QLOutbox::Retry(e.id, message), QLOutbox::RetryAnswer::kQueued) << "one upload at a time";
    QLUploadWorker::Join();
    EXPECT_FALSE(g_UploadError.load());
    EXPECT_EQ(qltest::ReadText(Server().Data() / "uploads" / "101" / "Brochure.pdf"), std::string(300000, 'b'));

    QLOutbox::UploadEnded({QLUploadOutcome::kSent, "Quillon", e.pdfPath, ""});
    EXPECT_TRUE(QLOutbox::List().empty());
    EXPECT_FALSE(fs::exists(QLOutbox::Folder() + "/" + e.id));
    QLUploadWorker::Join();  // the queued retry of the removed entry never started
    EXPECT_TRUE(AlertLines().empty()) << AlertLines()[0];
}

// An FTP send broken off leaves a part on the server; the retry from the
// outbox continues it (no new STOR) and the server's file is whole.
TEST_F(OutboxTest, AnFtpRetryFromTheOutboxResumesThePartialFile) {
    qltest::FtpServer ftp({"--user", "designer:s3cret:elradfmwMT"});
    ASSERT_TRUE(ftp.Start());
    std::string whole(2 << 20, '\0');
    for (size_t i = 0; i < whole.size(); ++i) whole[i] = static_cast<char>(i * 7);
    const fs::path pdf = WritePdf("Catalog.pdf", whole);
    std::ofstream(ftp.Root() / "Catalog.pdf", std::ios::binary) << whole.substr(0, 700000);
    g_SendToOption = "FTP Server";
    g_PdfFile = pdf.string();
    g_UrlInfo = ftp.BaseUrl() + "/Catalog.pdf";
    g_FTPDetailsVector = {g_UrlInfo, pdf.string(), "designer", "s3cret"};

    QLOutbox::UploadEnded({QLUploadOutcome::kCancelled, "FTP Server", pdf.string(), "Cancelled"});
    const auto entries = QLOutbox::List();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].record.address, ftp.BaseUrl() + "/Catalog.pdf");
    EXPECT_EQ(AllOutboxText().find("s3cret"), std::string::npos);

    Settings()->SetFTPUserName(PMString("designer"));
    Settings()->SetFTPPassword(PMString("s3cret"));
    Settings()->SetFTPAuthentication(kTrue);
    UseRealWorker();
    std::string message;
    ASSERT_EQ(QLOutbox::Retry(entries[0].id, message), QLOutbox::RetryAnswer::kStarted) << message;
    QLUploadWorker::Join();
    EXPECT_EQ(g_FTPUploadError.load(), 0);
    EXPECT_TRUE(qltest::ReadText(ftp.Root() / "Catalog.pdf") == whole) << "the stored file differs";
    EXPECT_EQ(ftp.Count("STOR "), 0);
    EXPECT_EQ(ftp.Count("APPE "), 1);
    QLOutbox::UploadEnded({QLUploadOutcome::kSent, "FTP Server", entries[0].pdfPath, ""});
    EXPECT_TRUE(QLOutbox::List().empty());
}

// While an upload runs retries wait in a queue; each ended upload starts the
// next; a failed retry keeps its entry with the new reason.
TEST_F(OutboxTest, RetriesWaitForTheRunningUploadAndFollowOneAnother) {
    const std::string older = AddEntry("A.pdf", 10, 2000);
    const std::string newer = AddEntry("B.pdf", 10, 1000);
    Settings()->SetUserName(PMString("designer"));
    bool running = true;
    std::vector<std::string> started;
    QLOutbox::SetUploads({[&running] { return running; }, [&started](bool) {
                              started.push_back(g_PdfFile);
                              return true;
                          }});
    std::string message;
    EXPECT_EQ(QLOutbox::Retry("0000000z", message), QLOutbox::RetryAnswer::kUnknown);
    EXPECT_EQ(message, "no outbox entry has the ID 0000000z");
    QLOutbox::RetryAll();
    EXPECT_TRUE(started.empty());
    // A worker that has ended but whose end the progress task has not yet
    // reported still counts: a retry would clear the outcome to report.
    running = false;
    g_UploadEnded = true;
    EXPECT_EQ(QLOutbox::Retry(older, message), QLOutbox::RetryAnswer::kQueued);
    EXPECT_TRUE(started.empty());
    g_UploadEnded = false;

    QLOutbox::UploadEnded({QLUploadOutcome::kSent, "Folder", "/elsewhere/X.pdf", ""});
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], QLOutbox::Folder() + "/" + older + "/A.pdf");
    QLOutbox::UploadEnded({QLUploadOutcome::kFailed, "Quillon", started[0], "Login Denied"});
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1], QLOutbox::Folder() + "/" + newer + "/B.pdf");
    EXPECT_FALSE(QLOutbox::Discard(newer)) << "the entry being uploaded stays";
    QLOutbox::UploadEnded({QLUploadOutcome::kSent, "Quillon", started[1], ""});
    EXPECT_EQ(started.size(), 2u);
    const auto left = QLOutbox::List();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].id, older);
    EXPECT_EQ(left[0].record.reason, "Login Denied");
    EXPECT_TRUE(QLOutbox::Discard(older));
    EXPECT_FALSE(QLOutbox::HasEntries());
}

TEST_F(OutboxTest, PruningRemovesOldEntriesAndTheOldestBeyondTheSizeLimit) {
    QLOutbox::SetLimits({1000 * 60, 250});
    AddEntry("Old.pdf", 10, 1000 * 61);
    EXPECT_TRUE(QLOutbox::List().empty()) << "older than the limit: gone when added";
    const std::string a = AddEntry("A.pdf", 100, 300);
    const std::string b = AddEntry("B.pdf", 100, 200);
    EXPECT_EQ(QLOutbox::List().size(), 2u);
    const std::string c = AddEntry("C.pdf", 100, 100);
    const auto left = QLOutbox::List();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].id, b);
    EXPECT_EQ(left[1].id, c);
    EXPECT_FALSE(fs::exists(fs::path(QLOutbox::Folder()) / a));
    EXPECT_EQ(AlertLines(), (std::vector<std::string>{
                                "information: 1 failed send was removed from the outbox: older than 30 days.",
                                "information: 1 failed send was removed from the outbox: it held more than 2 GB "
                                "(oldest first)."}));
}

TEST_F(OutboxTest, ADamagedRecordIsSetAsideWithAWarning) {
    const std::string good = AddEntry("Good.pdf", 10, 0);
    const std::string bad = AddEntry("Bad.pdf", 10, 0);
    qltest::WriteText(fs::path(QLOutbox::Folder()) / bad / ".entry", "QuillonOutboxEntry 1\nTarget=Quillon\n");
    const auto entries = QLOutbox::List();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].id, good);
    EXPECT_TRUE(fs::exists(fs::path(QLOutbox::Folder()) / (bad + ".damaged") / "Bad.pdf"));
    EXPECT_EQ(AlertLines(), std::vector<std::string>{"warning: The outbox entry " + bad +
                                                     " could not be read (the record is incomplete (no End line)) "
                                                     "and was set aside as " + bad + ".damaged."});
    EXPECT_EQ(QLOutbox::List().size(), 1u) << "set aside once";
}

}  // namespace
