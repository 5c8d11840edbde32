// The Scribus exporter's handling of its worker, with a stand-in for Scribus
// (fake_scribus.py): Scribus missing, a worker that does not start, ends or
// hangs during a job, answers nonsense or a failure; and the requests it
// refuses before any worker runs. The exports through Scribus itself are in
// tests/scribus.
#include <signal.h>

#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>

#include "host/app/scribus/ScribusExporter.h"
#include "tests/support/EnvironmentScope.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// This folder (QL_TEST_DATA_DIR is tests/data).
const fs::path kHere = fs::path(QL_TEST_DATA_DIR).parent_path() / "scribusworker";
const fs::path kFake = kHere / "fake_scribus.py";
// A script that never reports it has started, used only for the "silent" case.
const fs::path kSilent = kHere / "silent_scribus.sh";

PDFExportSettings Settings(bool spreads = false, int32 resolution = 300, const char* standard = "") {
    PDFExportSettings s;
    s.name = PMString("[Test]");
    s.exportSpreads = spreads;
    s.imageResolution = resolution;
    s.standard = PMString(standard);
    return s;
}

// Signal 0 only checks that the process exists. The pid > 0 guard matters because kill(0, ...)
// targets the caller's process group, so without it a pid of 0 would read as alive.
bool Alive(pid_t pid) { return pid > 0 && ::kill(pid, 0) == 0; }

class ScribusWorkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        qltest::WriteText(temp_.Path() / "doc.sla", "<SCRIBUSUTF8NEW/>");
        Use(kFake.string());
    }
    // Options are reset to the defaults after each test, so no limit or program set here carries
    // over to the next test through the shared exporter.
    void TearDown() override { Exporter().Configure(ScribusExporter::Options{}); }

    static ScribusExporter& Exporter() { return ScribusExporter::Instance(); }
    void Use(const std::string& program, std::chrono::milliseconds startLimit = 20s,
             std::chrono::milliseconds jobLimit = 20s) {
        ScribusExporter::Options o;
        o.program = program;
        o.startLimit = startLimit;
        o.jobLimit = jobLimit;
        o.pageLimit = 0ms;
        Exporter().Configure(o);
    }
    ScribusExportRequest Request(std::vector<int32> pages = {1}) const {
        return ScribusExportRequest{(temp_.Path() / "doc.sla").string(), (temp_.Path() / "out.pdf").string(),
                                    std::move(pages), Settings()};
    }
    bool Export(const ScribusExportRequest& r, std::string& reason) { return Exporter().Export(r, reason); }

    qltest::TempDir temp_{"qlscribusworker"};
    qltest::EnvironmentScope mode_{"QL_FAKE_SCRIBUS"};
    qltest::EnvironmentScope reasonText_{"QL_FAKE_REASON"};
};

TEST_F(ScribusWorkerTest, RefusesWhatScribusCannotMakeBeforeAnyWorkerRuns) {
    struct Case {
        ScribusExportRequest request;
        const char* expected;
    };
    // Builds the fixture's request and replaces only its settings, and its pages when given.
    auto with = [this](PDFExportSettings s, std::vector<int32> pages = {1}) {
        ScribusExportRequest r = Request(std::move(pages));
        r.settings = std::move(s);
        return r;
    };
    PDFExportSettings version13 = Settings();
    // A version value the exporter must turn down with "PDF version 13" in its reason.
    version13.pdfVersion = static_cast<PDFExportSettings::PDFVersion>(13);
    const Case cases[] = {
        {with(Settings(), {}), "there are no pages to export"},
        {with(Settings(true)), "Scribus exports pages, not spreads: the preset [Test] exports spreads"},
        {with(Settings(false, 300, "PDF/A-1b")), "Scribus cannot make PDF/A-1b PDFs"},
        {with(Settings(false, 20)), "Scribus takes image resolutions from 35 to 4000 ppi, not 20"},
        {with(Settings(), {1, 0}), "page 0 is out of range"},
        {with(version13), "Scribus cannot make PDF version 13"},
    };
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_FALSE(Export(c.request, reason));
        EXPECT_NE(reason.find(c.expected), std::string::npos) << reason;
    }
    // Every case above was refused without starting a worker, so no worker id is recorded.
    EXPECT_EQ(Exporter().WorkerPid(), 0);

    // What Scribus makes: the versions and the PDF/X standards it has.
    EXPECT_EQ(ScribusExporter::ScribusPdfVersion(Settings()), 15);
    // Each PDF/X standard maps to its own number in ScribusPdfVersion, whatever the preset's
    // pdfVersion field holds.
    EXPECT_EQ(ScribusExporter::ScribusPdfVersion(Settings(false, 300, "PDF/X-1a:2001")), 11);
    EXPECT_EQ(ScribusExporter::ScribusPdfVersion(Settings(false, 300, "PDF/X-3:2002")), 12);
    EXPECT_EQ(ScribusExporter::ScribusPdfVersion(Settings(false, 300, "PDF/X-4")), 10);
}

TEST_F(ScribusWorkerTest, WithoutScribusTheExportNamesThePackageToInstall) {
    qltest::EnvironmentScope noScribus("QL_SCRIBUS", "scribus-that-is-not-there");
    // PATH holds only the empty temporary folder and QL_SCRIBUS names a missing program, so
    // neither lookup can find Scribus.
    qltest::EnvironmentScope path("PATH", temp_.Path().c_str());
    // Default options are applied again after the environment changes, so the exporter looks for
    // the program anew.
    Exporter().Configure(ScribusExporter::Options{});
    std::string reason;
    EXPECT_FALSE(Export(Request(), reason));
    EXPECT_NE(reason.find("Scribus is not installed"), std::string::npos) << reason;
    EXPECT_NE(reason.find("install the package scribus"), std::string::npos) << reason;
}

TEST_F(ScribusWorkerTest, OneWorkerServesEveryExportAndShutdownEndsIt) {
    mode_.Set("ok");
    std::string reason;
    ASSERT_TRUE(Export(Request({2, 1}), reason)) << reason;
    const pid_t pid = Exporter().WorkerPid();
    ASSERT_TRUE(Alive(pid));
    EXPECT_EQ(qltest::ReadText(temp_.Path() / "out.pdf"), "%PDF-1.4 fake [2, 1]");
    ASSERT_TRUE(Export(Request({3}), reason)) << reason;
    EXPECT_EQ(Exporter().WorkerPid(), pid);
    Exporter().Shutdown();
    EXPECT_EQ(Exporter().WorkerPid(), 0);
    // Shutdown ends the process itself, not just the exporter's record of it.
    EXPECT_FALSE(Alive(pid));
}

TEST_F(ScribusWorkerTest, AWorkerThatFailsIsEndedAndTheNextExportStartsAnother) {
    struct Case {
        const char* mode;  // the fake's, or "silent" for silent_scribus.sh
        std::chrono::milliseconds startLimit, jobLimit;
        const char* expected;
        bool workerStays;
    };
    // The "silent" case gets a 2 s start limit and the "stuck" case a 500 ms job limit, so those
    // failures come quickly. Only unreadable output leaves the worker running.
    const Case cases[] = {
        {"silent", 2s, 20s, "Scribus did not start within", false},
        {"exit", 20s, 20s, "Scribus ended during the export (it said: fake scribus: ended at a job)", false},
        {"stuck", 20s, 500ms, "Scribus did not finish the export within", false},
        {"garbage", 20s, 20s, "Scribus gave an unreadable result for the export", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        mode_.Set(c.mode);
        Use((std::string(c.mode) == "silent" ? kSilent : kFake).string(), c.startLimit, c.jobLimit);
        // Each mode gets its own pid file, so the failed worker's id can be read even after the
        // exporter has forgotten it.
        const fs::path pidFile = temp_.Path() / (std::string(c.mode) + ".pid");
        qltest::EnvironmentScope pidScope("QL_FAKE_PID_FILE", pidFile.c_str());
        qltest::WriteText(temp_.Path() / "out.pdf", "the earlier PDF");
        std::string reason;
        EXPECT_FALSE(Export(Request(), reason));
        EXPECT_NE(reason.find(c.expected), std::string::npos) << reason;
        EXPECT_EQ(qltest::ReadText(temp_.Path() / "out.pdf"), "the earlier PDF");
        // The pid file holds only the number, so stol reads the whole text.
        const pid_t pid = static_cast<pid_t>(std::stol(qltest::ReadText(pidFile)));
        EXPECT_EQ(Alive(pid), c.workerStays);
        EXPECT_EQ(Exporter().WorkerPid() != 0, c.workerStays);

        // After each failure, a normal export must succeed, either by starting a new worker or by
        // using the one that stayed.
        mode_.Set("ok");
        Use(kFake.string());
        ASSERT_TRUE(Export(Request(), reason)) << reason;
        EXPECT_EQ(qltest::ReadText(temp_.Path() / "out.pdf"), "%PDF-1.4 fake [1]");
    }
}

TEST_F(ScribusWorkerTest, TheWorkersReasonReachesTheCallerAndNothingIsWritten) {
    mode_.Set("fail");
    reasonText_.Set("the picture /x/gone.png is missing");
    std::string reason;
    EXPECT_FALSE(Export(Request(), reason));
    EXPECT_EQ(reason, "the picture /x/gone.png is missing");
    // No earlier PDF existed, so any file here would mean something was written despite the
    // failure.
    EXPECT_FALSE(fs::exists(temp_.Path() / "out.pdf"));
}

TEST_F(ScribusWorkerTest, ATargetThatCannotBeWrittenIsRefusedBeforeScribusRuns) {
    // A folder that has a PDF's name is a target that exists but cannot be written as a file.
    fs::create_directories(temp_.Path() / "folder.pdf");
    const struct {
        fs::path target;
        const char* expected;
    } cases[] = {
        {temp_.Path() / "no such folder" / "out.pdf", "the folder " },
        {temp_.Path() / "folder.pdf", "it is a folder"},
    };
    for (const auto& c : cases) {
        ScribusExportRequest r = Request();
        r.pdfPath = c.target.string();
        std::string reason;
        EXPECT_FALSE(Export(r, reason));
        EXPECT_NE(reason.find("cannot write " + c.target.string()), std::string::npos) << reason;
        EXPECT_NE(reason.find(c.expected), std::string::npos) << reason;
    }
    ScribusExportRequest r = Request();
    // A missing document is refused with an exact reason.
    r.slaPath = (temp_.Path() / "gone.sla").string();
    std::string reason;
    EXPECT_FALSE(Export(r, reason));
    EXPECT_EQ(reason, "the document " + r.slaPath + " does not exist");
    // None of the refusals in this test started a worker.
    EXPECT_EQ(Exporter().WorkerPid(), 0);
}

}  // namespace
