// The host program's commands for the clock, idle time, the application
// state, the activity record and a send's upload, run in qlhost as a child
// process with scripts as data.
#include "host/sdk/IDocument.h"
#include "quillonui/activity/QLActiveMapper.h"
#include "tests/support/QLHostSession.h"
#include "tests/support/QlServerInstance.h"
#include "tests/worker/WorkerTest.h"

namespace {

namespace fs = std::filesystem;

class QLHostCommandsTest : public WorkerTest {
protected:
    qltest::QLHostSession qlhost_{"qlhost-commands"};
};

TEST_F(QLHostCommandsTest, TheClockTheApplicationAndTheRecordOfADocument) {
    // A document whose file holds an activity record, made by the plug-in.
    ASSERT_TRUE(host_->GetHostServices().GetClock().SetVirtual(2026, 12, 16, 10, 0, 0));
    const UIDRef doc = host_->GetDocumentManager().New({PMString("Record.indd"), 1, {}, kFalse}).doc;
    const fs::path file = Temp() / "Record.indd";
    ASSERT_TRUE(host_->GetDocumentManager().SaveAs(doc, IDFile(file.string()), kSuppressUI).ok());
    // The plug-in's document responder registered it and logged its
    // opening when it was made.
    QLActiveMapper& log = *QLActiveMapper::QLActiveMapperFactory();
    log.CloseXMPFile(doc, 36060);
    log.UpdateXMPProperty(doc);
    log.ClearMonitorLog(doc);

    const qltest::ProcessResult r = qlhost_.Run(
        "clock set 23:59:58 2026-12-16\n"
        "clock advance 3\n"
        "clock\n"
        "clock set 08:15:00\n"
        "clock\n"
        "app background\n"
        "app foreground\n"
        "idle 250\n"
        "doc open " + file.string() + "\n"
        "activity\n"
        "xmp Record.indd\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(qltest::Lines(r.out), (std::vector<std::string>{
                                "clock: 2026-12-17 00:00:01 (virtual)",
                                "clock: 2026-12-17 08:15:00 (virtual)",
                                "doc: opened Record.indd (1 page)",
                                "<doc_open>20261217 08:15:00</doc_open>",
                                "<doc_active_at>20261217 08:15:00</doc_active_at>",
                                "tracking:designer <doc_open>20261216 10:00:00</doc_open>",
                                "tracking:designer <doc_active_at>20261216 10:00:00</doc_active_at>",
                                "tracking:designer <doc_close>20261216 10:01:00</doc_close>",
                                "tracking:designer <doc_total_active_time>00:00:00</doc_total_active_time>",
                                "tracking:designer <pdf_total_generation_time>00:00:00</pdf_total_generation_time>",
                            }));
}

TEST_F(QLHostCommandsTest, WaitUploadShowsTheOutcomeAndPanelProgressTheWidgets) {
    qltest::QlServerInstance server;
    ASSERT_TRUE(server.Start());
    const fs::path pdf = WritePdf("Sample.pdf", 64 << 10);
    qlhost_.LogIn(server);

    // Without the panel the failure cannot be shown: the wait ends at once.
    qltest::ProcessResult r = qlhost_.Run("upload http " + pdf.string() + " project=999\nwait upload\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("wait upload: the upload's outcome waits for the Projects panel"), std::string::npos)
        << r.err;

    r = qlhost_.Run(
        "panel open\n"
        "idle 150\n"  // the task's first run is 100 ms after start-up
        "panel progress\n"
        "upload http " + pdf.string() + " project=999\n"
        "wait upload\n"
        "idle 20\n"  // the run after the alert gives the idle look
        "panel progress\n"
        "upload http " + pdf.string() + " project=101\n"
        "wait upload 30\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> expected{
        "status: Uploading to Quillon:  (hidden)",
        "bar: 0 (hidden)",
        "upload: failed",
        "alert warning: Could not connect to the Quillon server.: Upload Failed",
        "status: Uploading to Quillon:  (hidden)",
        "bar: 0 (hidden)",
        "upload: ok",
    };
    EXPECT_EQ(qltest::LinesWithout(r.out, "progress: "), expected);
    EXPECT_TRUE(fs::exists(pdf)) << "these uploads leave the file";
}

}  // namespace
