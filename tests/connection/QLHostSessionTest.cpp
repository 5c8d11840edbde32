// qlhost sessions that drive the plug-in's requests and uploads against
// qlserver: the script as data, what qlhost prints, what the server got.
#include <filesystem>
#include <regex>

#include "tests/connection/ConnectionTest.h"
#include "tests/support/QLHostSession.h"
#include "tests/support/QlServerInstance.h"
#include "tests/support/TextFiles.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own qlserver and its own qlhost session. A failed start in SetUp is fatal, so
// the test body does not run against a server that is not there.
class QLHostSessionTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server_.Start()); }
    void TearDown() override { server_.Stop(); }

    qltest::QlServerInstance server_;
    qltest::QLHostSession host_{"qlhost-session"};
};

TEST_F(QLHostSessionTest, DownloadsCreatesAProjectAndShowsItInTheTree) {
    // Logs in with the session's default credentials. The wrong-password test below passes its own
    // instead.
    host_.LogIn(server_);
    // One command per line, and qlhost prints one reply line per command in the same order, so
    // lines[0] to lines[7] below follow the script. The second "projects" finds nothing new, so it
    // prints replaced=false. Group 4242 and status 99 are refused with the server's own message,
    // and the refused newproject prints -1.
    const qltest::ProcessResult r = host_.Run(
        "server projects\n"
        "server projects\n"
        "server newproject 3 1-4 \"Summer Extra\"\n"
        "server newproject 4242 1 Nowhere\n"
        "server status 101 1-2 3\n"
        "server status 101 1 99\n"
        "server projects\n"
        "projects tree\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Progress lines are dropped so that each index lines up with a command of the script.
    const std::vector<std::string> lines = qltest::LinesWithout(r.out, "progress:");
    // Asserted, not expected, so that the indexing below stays in bounds.
    ASSERT_GE(lines.size(), 8u) << r.out;
    EXPECT_EQ(lines[0], "projects: replaced=true authenticated=1");
    EXPECT_EQ(lines[1], "projects: replaced=false authenticated=1");
    std::smatch id;
    ASSERT_TRUE(std::regex_match(lines[2], id, std::regex("new project: (3[0-9][0-9])"))) << lines[2];
    EXPECT_EQ(lines[3], "alert error: Unknown project group \"4242\".");
    EXPECT_EQ(lines[4], "new project: -1");
    EXPECT_EQ(lines[5], "alert error: Unknown status \"99\".");
    EXPECT_EQ(lines[6], "projects: replaced=true authenticated=1");
    EXPECT_EQ(lines[7], "Root");
    EXPECT_NE(r.out.find("      P Summer Extra [id=" + id[1].str() + " "), std::string::npos) << r.out;
    // The server's state file records the accepted status change with project, status, pages and
    // user. Only the refused change (status 99) is absent.
    EXPECT_NE(qltest::ReadText(server_.Data() / "state.txt").find("statuschange 101 3 1-2 designer"),
              std::string::npos);
    // The cached document goes when the host quits.
    EXPECT_FALSE(fs::exists(host_.PluginData() / "projects.xml"));
}

// A bad password gets authenticated=0, and nothing is cached, so the tree command has no document
// to show. The output is compared whole, so any extra line fails the test.
TEST_F(QLHostSessionTest, WrongPasswordAndNoCachedDocument) {
    host_.LogIn(server_, "designer", "bad");
    const qltest::ProcessResult r = host_.Run("keys on\nserver projects\nprojects tree\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "alert warning: 0x6c2d1kQLUIInCorrectUsrNamePwd\n"
              "projects: replaced=false authenticated=0\n"
              "projects: no cached projects document\n");
}

TEST_F(QLHostSessionTest, UploadsAPdfWithProgress) {
    const fs::path pdf = host_.Root() / "Proof Sheet.pdf";
    // About 3 MB between a PDF header and trailer makes the upload long enough to report several
    // progress steps.
    qltest::WriteText(pdf, "%PDF-1.4\n" + std::string(3000000, 'x') + "\n%%EOF\n");
    host_.LogIn(server_);
    // Three uploads: the first to project 101 succeeds, and the second, to an unknown project,
    // fails. The third carries an option qlhost does not know, which gives exit status 2, a
    // message on stderr and no "upload:" line.
    const qltest::ProcessResult r = host_.Run("upload http \"" + pdf.string() + "\" project=101 status=2 pages=1-2\n"
                                              "upload http \"" + pdf.string() + "\" project=424242\n"
                                              "upload http \"" + pdf.string() + "\" colour=red\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("upload http: unknown option \"colour\""), std::string::npos) << r.err;
    EXPECT_EQ(qltest::LinesWithout(r.out, "progress:"), (std::vector<std::string>{"upload: ok", "upload: failed"}));
    // Progress: one line per new step of ten percent, rising.
    int last = -1, count = 0;
    for (const std::string& line : qltest::Lines(r.out)) {
        // rfind with position 0 is a starts-with test. Resetting last makes each upload's steps
        // rise again from the start.
        if (line.rfind("upload: ", 0) == 0) last = -1;  // the next upload starts again
        std::smatch m;
        if (!std::regex_match(line, m, std::regex("progress: ([0-9]+) %"))) continue;
        const int step = std::stoi(m[1]);
        EXPECT_EQ(step % 10, 0);
        EXPECT_GT(step, last);
        last = step;
        ++count;
    }
    // The upper bound is two uploads times eleven steps (0, 10, and so on up to 100), or 22 lines.
    EXPECT_GE(count, 1);
    EXPECT_LE(count, 22);
    // The server stores an upload under uploads, then the project id, then the file's own name.
    // Equal sizes show the whole body arrived.
    EXPECT_EQ(fs::file_size(server_.Data() / "uploads" / "101" / "Proof Sheet.pdf"), fs::file_size(pdf));
}

}  // namespace
