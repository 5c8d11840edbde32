// qlhost sessions that press the panel's buttons, read their tooltips, list
// and run the plug-in's actions and choose from the popup of sent documents.
#include <algorithm>
#include <filesystem>

#include "tests/panel/PanelTest.h"
#include "tests/support/QLHostSession.h"
#include "tests/support/QlServerInstance.h"
#include "tests/support/TextFiles.h"

namespace fs = std::filesystem;
using qltest::Lines;

namespace {

// Each test runs qlhost scripts against a fresh test server. The session is logged in to that
// server, and DISPLAY is empty so no desktop session is present.
class QLHostActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server_.Start());
        host_.LogIn(server_);
        // With DISPLAY empty no browser is started; opening an address only prints an "open url:"
        // line, as the last test checks.
        host_.SetEnvironment("DISPLAY", "");
    }
    void TearDown() override { server_.Stop(); }

    // Runs the script in a qlhost process and returns its exit status together with its output and
    // error text.
    qltest::ProcessResult Run(const std::string& script) const { return host_.Run(script); }

    qltest::QlServerInstance server_;
    qltest::QLHostSession host_{"qlhost-actions"};
};

TEST_F(QLHostActionsTest, ButtonsTooltipsAndActions) {
    // The first menu list runs with no document open and the second after one is made. Only Upload
    // to Quillon changes state between the two lists, going from disabled to enabled. With group 3
    // selected, the Upload action opens the new-project dialog. Dialog show prints the title
    // again, then the frame and each widget, and offset 6 opens Preferences.
    const qltest::ProcessResult r = Run(
        "panel open\n"
        "panel tip link\n"
        "panel tip overview\n"
        "panel select id=101\n"
        "panel press link\n"
        "panel press overview\n"
        "menu list\n"
        "doc new Flyer.indd 2\n"
        "menu list\n"
        "menu run offset=0\n"
        "panel select group=3\n"
        "menu run \"Upload to Quillon...\"\n"
        "dialog show\n"
        "dialog cancel\n"
        "menu run offset=6\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string url = server_.Process().BaseUrl();
    // The Link address is the server's base address with the selected id 101. The new-project
    // dialog offers "Flyer" as the name and 1-2 as the pages of the two-page document.
    EXPECT_EQ(Lines(r.out), (std::vector<std::string>{
                                "Link",
                                "Group Overview",
                                "open url: " + url + "/?projectid=101",
                                "action: About Quillon UI... [offset=0] enabled",
                                "action: About Quillon UI... [offset=3] enabled",
                                "action: Upload to Quillon... [offset=4] disabled",
                                "action: Cancel Upload [offset=5] disabled",
                                "action: Quillon Preferences... [offset=6] enabled",
                                "action: Retry Failed Sends [offset=7] disabled",
                                "action: Group Overview [offset=9] enabled",
                                "doc: made Flyer.indd (2 pages)",
                                "action: About Quillon UI... [offset=0] enabled",
                                "action: About Quillon UI... [offset=3] enabled",
                                "action: Upload to Quillon... [offset=4] enabled",
                                "action: Cancel Upload [offset=5] disabled",
                                "action: Quillon Preferences... [offset=6] enabled",
                                "action: Retry Failed Sends [offset=7] disabled",
                                "action: Group Overview [offset=9] enabled",
                                "alert modal: Quillon UI connects your layouts to Quillon, the web proofing service. "
                                "Version " QL_VERSION " [OK] default=OK",
                                "answer: OK",
                                "dialog: New Quillon Project",
                                "dialog: New Quillon Project",
                                "frame: 0,0,400,130",
                                "namelabel statictext visible enabled frame=10,10,110,30 text=\"Project name:\"",
                                "projectname textbox visible enabled frame=120,10,390,30 text=\"Flyer\"",
                                "pageslabel statictext visible enabled frame=10,50,110,70 text=\"Pages:\"",
                                "pages statictext visible enabled frame=120,50,390,70 text=\"1-2\"",
                                "ok button visible enabled frame=220,95,300,115 off text=\"OK\"",
                                "cancel button visible enabled frame=310,95,390,115 off text=\"Cancel\"",
                                "dialog: closed",
                                "dialog: Preferences",  // the Preferences action's dialog
                            }));
}

TEST_F(QLHostActionsTest, UploadToAGroupLogAndThePopupOfSentDocuments) {
    // A folder under the session root for the saved document; its path reappears in the document
    // list and in the log file.
    const fs::path session = host_.Root() / "session";
    fs::create_directories(session);
    const std::string flyer = (session / "Flyer.indd").string();
    // Uploading to Summer Issue opens New Quillon Project. The first OK creates Summer Flyer and
    // opens Send to Quillon, and the second OK sends, which wait upload waits out. After the
    // document is closed, item 1 of project 302's popup reopens it.
    const qltest::ProcessResult r = Run(
        "panel open\n"
        "doc new Flyer.indd 4\n"
        "doc save " + flyer + "\n"
        "panel select \"Magazines/Summer Issue\"\n"
        "panel press upload\n"
        "dialog set projectname \"Summer Flyer\"\n"
        "dialog ok\n"
        "dialog show\n"
        "dialog ok\n"
        "wait upload\n"
        "panel select \"Magazines/Summer Issue/Summer Flyer\"\n"
        "panel press log\n"
        "doc close Flyer.indd\n"
        "panel rightclick id=302\n"
        "menu choose 1\n"
        "doc list\n"
        "panel rightclick id=101\n"
        "menu choose 0\n");
    // Only the final menu choose fails, because project 101's popup is empty. Every earlier line
    // has run by then, and the run ends with status 1.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "qlhost: stdin:21: menu choose: the menu has no item at position 0\n");
    const std::vector<std::string> lines = Lines(r.out);
    auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    EXPECT_TRUE(has("dialog: New Quillon Project"));
    EXPECT_TRUE(has("dialog: Send to Quillon"));
    EXPECT_TRUE(has("alert information: Log file generated."));
    // Project 302's popup lists the sent Flyer.indd at position 1, while project 101's popup has
    // no items.
    EXPECT_TRUE(has("menu: 0x6c2d1kQLUIDynMnuTargetMenuPath [-|Flyer.indd]"));
    EXPECT_TRUE(has("menu: 0x6c2d1kQLUIDynMnuTargetMenuPath []"));
    // Reopened from the popup, the document is unmodified and still linked to project 302.
    EXPECT_TRUE(has("* Flyer.indd pages=4 file=" + flyer + " modified=no project=302"));
    // The server stores the upload under the new project's id.
    EXPECT_TRUE(fs::is_directory(server_.Data() / "uploads" / "302"));

    std::vector<fs::path> logs;
    // Only .log files in the plug-in data folder are collected, and exactly one must have been
    // generated.
    for (const auto& e : fs::directory_iterator(host_.PluginData()))
        if (e.path().extension() == ".log") logs.push_back(e.path());
    ASSERT_EQ(logs.size(), 1u);
    // The log's name starts with the project name and id. Its content is the sent file's path on a
    // single line.
    EXPECT_EQ(logs[0].filename().string().rfind("Summer Flyer_302_", 0), 0u);
    EXPECT_EQ(qltest::ReadText(logs[0]), flyer + "\n");
}

TEST_F(QLHostActionsTest, TheGroupOverviewExtensionTakesTheAddressAndAsksForPopups) {
    // The overview command reports whether the extension is loaded, and once it is loaded, the
    // address it was given. Overview fail makes the next load fail until overview fail off, and
    // popup requests pass their argument along as given, even "abc".
    const qltest::ProcessResult r = Run(
        "overview\n"
        "panel open\n"
        "panel press overview\n"
        "overview\n"
        "panel select group=3\n"
        "menu run \"Group Overview\"\n"
        "overview popup 101\n"
        "overview popup abc\n"
        "overview reload\n"
        "overview\n"
        "overview unload\n"
        "overview fail\n"
        "panel press overview\n"
        "overview\n"
        "overview fail off\n"
        "panel press overview\n"
        "overview\n"
        "overview unload\n"
        "overview popup 101\n");
    // The last line asks for a popup after the overview was unloaded; that is the only failure,
    // and it gives status 2.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "qlhost: stdin:22: overview popup: the group overview is not loaded (panel press overview shows "
                     "it)\n");
    // The printed address masks the password with asterisks and ends with the selected group's id:
    // -1 before a group is chosen, 3 after.
    const std::string address = "overview: address " + server_.Process().BaseUrl() +
                                "/INDD_API.asp?username=designer&password=********&action=ValidateSession"
                                "&cookie_session=1&ProjectGroupID=";
    EXPECT_EQ(Lines(r.out), (std::vector<std::string>{
                                "overview: not loaded",
                                "overview: ready",
                                address + "-1",
                                "menu: 0x6c2d1kQLUIDynMnuTargetMenuPath []",  // project 101 has no sent documents
                                "overview: ready",
                                address + "-1",
                                address + "3",
                                "overview: popup 101",
                                "overview: popup abc",
                                "overview: ready",
                                address + "3",
                                "overview: not loaded",  // the library cannot load: nothing shows
                                "overview: ready",       // loaded again: ready gets the last address
                                address + "-1",
                                address + "-1",
                            }));
    // The real password never appears anywhere in the output.
    EXPECT_EQ(r.out.find("proof123"), std::string::npos);
}

TEST_F(QLHostActionsTest, BadButtonsActionsAndChoices) {
    struct Case {
        const char* script;
        int status;
        const char* error;
    };
    const Case cases[] = {
        {"panel open\npanel press nothing\n", 2,
         "panel press: BUTTON is one of link, upload, refresh, overview, log; not \"nothing\"\n"},
        {"panel open\npanel press link\n", 1, "panel press: the Link button is disabled\n"},
        {"panel tip link\n", 1, "panel tip: panel 0x6c2d115 is not shown\n"},
        {"menu run Nothing\n", 2, "menu run: the plug-in has no action named \"Nothing\"\n"},
        {"menu run offset=2\n", 2, "menu run: the plug-in has no action at offset=2\n"},
        {"menu run offset=5\n", 1, "menu run: action 0x6c2d105 is disabled\n"},
        {"menu run offset=4\n", 1, "menu run: action 0x6c2d104 is disabled\n"},
        {"menu choose 0\n", 1, "menu choose: no menu is shown\n"},
        {"browser maybe\n", 2, "browser: takes on or off\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const qltest::ProcessResult r = Run(c.script);
        EXPECT_EQ(r.status, c.status);
        // Drops the "qlhost: stdin:N: " prefix by taking the text after the first ": " that
        // follows "stdin:", so the cases need no line numbers. Status 2 marks bad words or
        // arguments; 1 marks a panel that is not shown, or a disabled button or action.
        const std::string err = r.err.substr(r.err.find(": ", r.err.find("stdin:")) + 2);
        EXPECT_EQ(err, c.error);
    }
    // The browser is started only in a desktop session: here the address is
    // only printed.
    const qltest::ProcessResult r = Run("browser on\npanel open\npanel select id=101\npanel press link\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "open url: " + server_.Process().BaseUrl() + "/?projectid=101\n");
}

}  // namespace
