// A qlhost session that sends a document through the send dialog: to the
// bundled test server, then to a folder. The script as data, what qlhost
// prints and what arrived. And the end of a run while a send's upload is
// still on its way.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "tests/support/LoopbackPorts.h"
#include "tests/support/QLHostSession.h"
#include "tests/support/QlServerInstance.h"
#include "tests/support/RawListener.h"
#include "tests/support/TextFiles.h"

namespace fs = std::filesystem;

namespace {

TEST(QLHostSendTest, SendsToTheServerAndToAFolderThroughTheDialog) {
    qltest::QLHostSession host("qlhost-send");
    qltest::QlServerInstance server;
    ASSERT_TRUE(server.Start());
    host.LogIn(server);
    const fs::path out = host.Root() / "out";
    fs::create_directories(out);
    const std::string document = (host.Root() / "Flyer.indd").string();

    const std::string script = "panel open\n"
                               "doc new Flyer.indd 6\n"
                               "doc save " + document + "\n"
                               "panel select \"Magazines/Spring Issue/Spring Cover\"\n"
                               "panel upload\n"
                               "dialog choose status \"First Proof\"\n"
                               "dialog set rangebox 2-3\n"
                               "dialog ok\n"
                               "wait upload\n"
                               "prefs set SendTo Folder\n"
                               "prefs set FolderPath " + out.string() + "\n"
                               "panel upload\n"
                               "dialog show\n"
                               "dialog ok\n"
                               "dialog type rangebox 9\n"
                               "dialog press allpages\n"
                               "dialog set rangebox 3-4\n"
                               "dialog ok\n";
    const qltest::ProcessResult r = host.Run(script);
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string preset =
        "  preset dropdown visible enabled frame=120,10,390,30 item=0 \"[High Quality Print]\" "
        "items=\"[High Quality Print]\",\"[Press Quality]\",\"[Smallest File Size]\",\"[PDF/X-1a:2001]\","
        "\"Spreads for review\"";
    EXPECT_EQ(qltest::Lines(r.out), (std::vector<std::string>{
                                "doc: made Flyer.indd (6 pages)",
                                "doc: saved Flyer.indd to " + document,
                                "dialog: Send to Quillon",
                                "dialog: closed",
                                "sent: Quillon Flyer.pdf",
                                "dialog: Send to Quillon \"Spring Cover\"",
                                "dialog: Send to Quillon \"Spring Cover\"",
                                "frame: 0,0,420,310",
                                "options group visible enabled frame=10,10,410,110 text=\"Options\"",
                                "  presetlabel statictext visible enabled frame=10,10,110,30 text=\"PDF preset:\"",
                                preset,
                                "  statuslabel statictext visible enabled frame=10,50,110,70 text=\"Status:\"",
                                "  status dropdown visible enabled frame=120,50,390,70 item=0 \"In Progress\" "
                                "items=\"In Progress\",\"First Proof\",\"Corrections\",\"Approved\"",
                                "pages group visible enabled frame=10,120,410,210 text=\"Pages\"",
                                "  pagecluster cluster visible enabled frame=10,10,110,60",
                                "    allpages radio visible enabled frame=0,0,100,20 on text=\"All\"",
                                "    range radio visible enabled frame=0,30,100,50 off text=\"Range:\"",
                                "  rangebox textbox visible enabled frame=120,40,390,60 text=\"1-6\"",
                                "filenamerow group visible enabled frame=10,230,410,250 text=\"\"",
                                "  filename statictext visible enabled frame=0,0,250,20 "
                                "text=\"SPR-COV_Flyer_1-6_In Progress\"",
                                "  usertext textbox hidden enabled frame=260,0,400,20 text=\"\"",
                                "ok button visible enabled frame=230,270,310,290 off text=\"OK\"",
                                "cancel button visible enabled frame=320,270,400,290 off text=\"Cancel\"",
                                "alert warning: Some of the chosen pages are outside the page ranges of the project.",
                                "dialog: refused, selected rangebox",
                                "dialog: closed",
                                "sent: Folder SPR-COV_Flyer_3-4_In Progress.pdf",
                            }));
    // The upload went with the status and pages chosen; the folder got the
    // PDF under the name composed from the server's template.
    const std::vector<std::string> state = qltest::Lines(qltest::ReadText(server.Data() / "state.txt"));
    EXPECT_TRUE(std::any_of(state.begin(), state.end(),
                            [](const std::string& line) { return line.starts_with("upload 101 2 2-3 "); }));
    EXPECT_TRUE(fs::exists(out / "SPR-COV_Flyer_3-4_In Progress.pdf"));
}

// `exit` while a send's upload waits on a server that does not answer, or
// between FTP attempts, ends the run at once: the upload is stopped, not
// waited for (with the plug-in's own limits: 180 s without progress, FTP
// waits of 2 to 10 s between six attempts).
TEST(QLHostSendTest, ExitDuringAnUploadStopsItAndEndsTheRunAtOnce) {
    qltest::QlServerInstance server;
    ASSERT_TRUE(server.Start());
    // Takes a connection and says nothing: an FTP server that never greets.
    qltest::RawListener silent(qltest::RawListener::Reply(200, ""));
    ASSERT_TRUE(silent.Listening());
    ASSERT_EQ(server.Get("/_qlserver/fault?mode=delay:120000&count=100&path=/indd_filetransfer.asp").status, 200);

    const struct {
        const char* what;
        std::string sendSettings;
    } cases[] = {
        {"FTP port that refuses (five waits between attempts)",
         "prefs set SendTo \"FTP Server\"\nprefs set FTPHost 127.0.0.1\nprefs set FTPPort " +
             std::to_string(qltest::FreeLoopbackPort()) + "\n"},
        {"FTP server that never answers",
         "prefs set SendTo \"FTP Server\"\nprefs set FTPHost 127.0.0.1\nprefs set FTPPort " +
             std::to_string(silent.Port()) + "\n"},
        {"Quillon server that takes the file and never answers", "prefs set SendTo Quillon\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qltest::QLHostSession host("qlhost-exit");
        host.LogIn(server);
        const std::string document = (host.Root() / "Flyer.indd").string();
        const std::string script = c.sendSettings +
                                   "panel open\n"
                                   "doc new Flyer.indd 2\n"
                                   "doc save " + document + "\n"
                                   "panel select \"Magazines/Spring Issue/Spring Cover\"\n"
                                   "panel upload\n"
                                   "dialog ok\n"
                                   "idle 100\n"
                                   "panel progress\n"
                                   "exit\n";
        const auto start = std::chrono::steady_clock::now();
        const qltest::ProcessResult r = host.Run(script);
        const auto took = std::chrono::steady_clock::now() - start;
        ASSERT_FALSE(r.timedOut);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_NE(r.out.find(" % (shown)"), std::string::npos)
            << "the upload ran when the run ended:\n" << r.out;
        // The run itself takes a fraction of a second, and a stop is seen
        // within about one; the upload left alone would hold it 30 s or more.
        EXPECT_LT(took, std::chrono::seconds(8));
    }
    ASSERT_EQ(server.Get("/_qlserver/fault?mode=none").status, 200);
    std::ifstream state(server.Data() / "state.txt");
    for (std::string line; std::getline(state, line);) EXPECT_NE(line.rfind("upload ", 0), 0u) << line;
}

}  // namespace
