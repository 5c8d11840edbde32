// qlhost sessions that work the Projects panel and the documents: the
// script as data, what qlhost prints.
#include <filesystem>

#include "tests/panel/PanelTest.h"
#include "tests/support/LoopbackPorts.h"
#include "tests/support/QLHostSession.h"
#include "tests/support/TextFiles.h"

namespace fs = std::filesystem;

namespace {

// Each test runs qlhost scripts with no server to reach, so the panel works from the cached sample
// projects document.
class QLHostPanelTest : public ::testing::Test {
protected:
    // Every run starts with a line that points ServerURL at an unused loopback address, so
    // downloads fail. Because of that extra line, errors number the script's first line stdin:2.
    void SetUp() override { host_.StartEachRunWith("prefs set ServerURL " + qltest::UnusedServerURL() + "\n"); }

    // Runs the script with the sample projects document cached (each run's
    // end deletes it).
    qltest::ProcessResult Run(const std::string& script) const {
        // Written again before each run, because the end of each run deletes it.
        qltest::WriteText(host_.PluginData() / "projects.xml", paneltest::SampleProjects());
        return host_.Run(script);
    }
    // The printed lines without the alerts of the failed downloads.
    static std::vector<std::string> Lines(const std::string& text) {
        // Every failed download raises a "Could not connect" warning; dropping those lines keeps
        // the expectations to what the script itself prints.
        return qltest::LinesWithout(text, "alert warning: Could not connect");
    }

    qltest::QLHostSession host_{"qlhost-panel"};
};

// The first section starts at page 1 with prefix P in roman numerals, the second at page 5 with
// prefix A in arabic numerals. So the default page text lists Pi to Piv and then A1-A8, while
// form=1 gives plain numbers.
TEST_F(QLHostPanelTest, WorksThePanelAndThePageListText) {
    const qltest::ProcessResult r = Run(
        "panel open\n"
        "panel rows\n"
        "panel select \"Magazines/Spring Issue/Cover\"\n"
        "panel rows\n"
        "panel buttons\n"
        "doc new Book.indd 12 section=1,P,roman,1 section=5,A,arabic,1\n"
        "doc list\n"
        "doc pagetext\n"
        "doc pagetext form=1\n"
        "doc pagetext A2-A4\n"
        "doc pagetext A2-A4 form=1\n"
        "panel select group=20\n"
        "panel buttons\n"
        "panel rightclick id=201\n"
        "panel rows\n"
        "panel resize 150 900\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Selecting Cover expands its ancestors and marks it with *. A project with no document
    // enables Link and disables Upload; group 20 with a document reverses both and turns Generate
    // log off. Right-clicking id=201 selects Price list, and resizing to 150 x 900 is held to 200
    // x 700.
    EXPECT_EQ(Lines(r.out), (std::vector<std::string>{
                                "+ 1002 Brochures",
                                "+ 1002 Magazines",
                                "+ 1002 archive",
                                "+ 1002 Brochures",
                                "- 1003 Magazines",
                                "  + 1002 Autumn Issue",
                                "  - 1003 Spring Issue",
                                "      1001 Cover *",
                                "      1001 Editorial",
                                "+ 1002 archive",
                                "Link enabled",
                                "Upload disabled",
                                "Refresh enabled",
                                "Group Overview enabled",
                                "Generate log enabled",
                                "doc: made Book.indd (12 pages)",
                                "* Book.indd pages=12 file=- modified=no project=-1",
                                "Pi,Pii,Piii,Piv,A1-A8",
                                "1-12",
                                "A2-A4",
                                "1-3",
                                "Link disabled",
                                "Upload enabled",
                                "Refresh enabled",
                                "Group Overview enabled",
                                "Generate log disabled",
                                "menu: 0x6c2d1kQLUIDynMnuTargetMenuPath []",
                                "- 1003 Brochures",
                                "  + 1002 Catalogue",
                                "    1001 Price list *",
                                "- 1003 Magazines",
                                "  + 1002 Autumn Issue",
                                "  - 1003 Spring Issue",
                                "      1001 Cover",
                                "      1001 Editorial",
                                "+ 1002 archive",
                                "panel size: 200 700",
                            }));
}

TEST_F(QLHostPanelTest, UploadSavesTheUntitledDocumentFirst) {
    const std::string file = (host_.Root() / "Book.indd").string();
    // Answers and file choices are queued before the upload that needs them. The first save is
    // cancelled and stops the upload; the second saves to the file and opens the send dialog.
    const qltest::ProcessResult r = Run(
        "panel open\n"
        "doc new \"\" 4\n"
        "panel select id=101\n"
        "answer Yes\n"
        "choose cancel\n"
        "panel upload\n"
        "answer Yes\n"
        "choose " + file + "\n"
        "panel upload\n"
        "doc list\n"
        "panel tree\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string prompt =
        "alert modal: Before sending to Quillon, you need to save your document. Do you want to save and continue "
        "sending to Quillon? [Yes|No] default=Yes";
    std::vector<std::string> lines = Lines(r.out);
    // Only the first ten lines are compared exactly; the later output is checked by searching.
    ASSERT_GE(lines.size(), 10u);
    lines.resize(10);
    EXPECT_EQ(lines, (std::vector<std::string>{"doc: made Untitled-1 (4 pages)", prompt, "answer: Yes",
                                               "save file: [Untitled-1]", "chosen: cancel", prompt, "answer: Yes",
                                               "save file: [Untitled-1]", "chosen: " + file,
                                               "dialog: Send to Quillon"}));
    // After saving, the document is listed under its file's name and is still not linked to a
    // project.
    EXPECT_NE(r.out.find("* Book.indd pages=4 file=" + file + " modified=no project=-1\n"), std::string::npos);
    EXPECT_NE(r.out.find("Root\n  G Brochures [id=20 node=7]\n"), std::string::npos);
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(QLHostPanelTest, PanelCommandsNeedTheShownPanel) {
    struct Case {
        const char* script;
        int status;
        const char* error;
    };
    // Panel rows and panel buttons report the missing panel in different words. A disabled button
    // gives status 1, and malformed arguments give status 2.
    const Case cases[] = {
        {"panel rows\n", 1, "qlhost: stdin:2: panel rows: panel 0x6c2d115 is not shown\n"},
        {"panel buttons\n", 1, "qlhost: stdin:2: panel buttons: the Projects panel has not been opened (panel open)\n"},
        {"panel open\npanel select Nowhere\n", 2, "qlhost: stdin:3: panel select: the tree has no \"Nowhere\"\n"},
        {"panel open\npanel upload\n", 1, "qlhost: stdin:3: panel upload: the Upload button is disabled\n"},
        {"panel open\npanel resize 10 x\n", 2, "qlhost: stdin:3: panel resize: W and H take sizes (numbers from 0)\n"},
        {"doc pagetext 1 2\n", 2, "qlhost: stdin:2: doc pagetext: takes one page range and form=0|1\n"},
        {"doc new A.indd 0\n", 2,
         "qlhost: stdin:2: doc new: N takes a page count (a whole number from 1), before the sections; not \"0\"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const qltest::ProcessResult r = Run(c.script);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.error);
    }
}

}  // namespace
