// A qlhost session that sends a document through the send dialog: to the
// bundled test server, then to a folder. The script as data, what qlhost
// prints and what arrived.
#include <algorithm>
#include <filesystem>

#include "tests/support/QLHostSession.h"
#include "tests/support/QlServerInstance.h"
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
                            }));
    // The upload went with the status and pages chosen; the folder got the
    // PDF under the name composed from the server's template.
    const std::vector<std::string> state = qltest::Lines(qltest::ReadText(server.Data() / "state.txt"));
    EXPECT_TRUE(std::any_of(state.begin(), state.end(),
                            [](const std::string& line) { return line.starts_with("upload 101 2 2-3 "); }));
    EXPECT_TRUE(fs::exists(out / "SPR-COV_Flyer_3-4_In Progress.pdf"));
}

}  // namespace
