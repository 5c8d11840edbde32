// The outbox through qlhost: an entry that survives a restart, its retry to
// qlserver, discard, and an unknown ID; sends refused by qlserver kept in the
// outbox and sent by the Retry Failed Sends action once the server accepts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/QLHostSession.h"
#include "tests/support/SuiteServer.h"
#include "tests/support/TextFiles.h"

namespace {

namespace fs = std::filesystem;

class QLHostOutboxTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server_.Start(); }
    static void TearDownTestSuite() { server_.Stop(); }
    static qltest::QlServerInstance& Server() { return *server_; }
    static bool ServerStarted() { return server_.Started(); }

    // An entry as a failed send left it in the session's outbox.
    static void SeedEntry(const qltest::QLHostSession& session, const std::string& id, const std::string& address) {
        const fs::path folder = session.PluginData() / "outbox" / id;
        fs::create_directories(folder);
        qltest::WriteText(folder / "Brochure.pdf", std::string(5000, 'b'));
        qltest::WriteText(folder / ".entry",
                          "QuillonOutboxEntry 1\nTarget=Quillon\nAddress=" + address +
                              "\nProject=101\nStatus=2\nPages=1-2\nFile=Brochure.pdf\nReason=Upload Failed\n"
                              "FailedAt=4102444800000\nEnd\n");
    }

    // Makes and saves a two-page document NAME.indd and sends it to the
    // Spring Cover project with a password the server refuses (the upload
    // takes the settings of the dialog's OK).
    static std::string RefusedSend(const qltest::QLHostSession& session, const std::string& name) {
        return "doc new " + name + ".indd 2\n"
               "doc save " + (session.Root() / (name + ".indd")).string() + "\n"
               "panel select \"Magazines/Spring Issue/Spring Cover\"\n"
               "panel upload\n"
               "prefs set Password " + kRefusedPassword + "\n"
               "dialog ok\n"
               "wait upload\n";
    }

    // The outbox's lines in `out`, each without its ID.
    static std::vector<std::string> OutboxLines(const std::string& out) {
        std::vector<std::string> lines;
        for (const std::string& line : qltest::Lines(out))
            if (line.starts_with("outbox: ") && line.size() > 17) lines.push_back(line.substr(17));
        return lines;
    }

    // True when a file under `folder` holds `text`.
    static bool AnyFileHolds(const fs::path& folder, const std::string& text) {
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && qltest::ReadText(entry.path()).find(text) != std::string::npos) return true;
        return false;
    }

    static constexpr const char* kRefusedPassword = "Wr0ngPass";

private:
    static inline qltest::SuiteServer server_;
};

TEST_F(QLHostOutboxTest, AnEntrySurvivesARestartAndIsRetriedToTheServer) {
    ASSERT_TRUE(ServerStarted());
    qltest::QLHostSession session;
    session.LogIn(Server());
    SeedEntry(session, "0a1b2c3d", Server().Url(""));

    const auto listed = session.Run("outbox list\nmenu list\n");
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_NE(listed.out.find("outbox: 0a1b2c3d Quillon Brochure.pdf Upload Failed\n"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("action: Retry Failed Sends [offset=7] enabled"), std::string::npos) << listed.out;
    const auto again = session.Run("outbox list\n");
    EXPECT_NE(again.out.find("outbox: 0a1b2c3d Quillon Brochure.pdf Upload Failed\n"), std::string::npos) << again.out;

    const auto retried = session.Run("outbox retry 0a1b2c3d\nwait upload\n");
    ASSERT_EQ(retried.status, 0) << retried.err;
    EXPECT_NE(retried.out.find("outbox: retrying 0a1b2c3d"), std::string::npos) << retried.out;
    EXPECT_EQ(qltest::ReadText(Server().Data() / "uploads" / "101" / "Brochure.pdf"), std::string(5000, 'b'));
}

TEST_F(QLHostOutboxTest, ARefusedSendIsKeptAndSentByTheRetryActionOnceTheServerAccepts) {
    ASSERT_TRUE(ServerStarted());
    qltest::QLHostSession session;
    session.LogIn(Server());
    const auto refused = session.Run("prefs set SendTo Quillon\npanel open\n" + RefusedSend(session, "Flyer"));
    ASSERT_EQ(refused.status, 0) << refused.err;
    EXPECT_NE(refused.out.find("alert warning: "), std::string::npos) << refused.out;
    EXPECT_EQ(refused.out.find("sent: "), std::string::npos) << refused.out;

    // The next run (the same home, the right password again) lists it.
    const auto listed = session.Run("outbox list\n");
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(OutboxLines(listed.out), std::vector<std::string>{"Quillon Flyer.pdf upload failed"}) << listed.out;
    const fs::path outbox = session.PluginData() / "outbox";
    EXPECT_FALSE(AnyFileHolds(outbox, kRefusedPassword));
    EXPECT_FALSE(AnyFileHolds(outbox, "proof123"));

    // The action from the menu, with the panel never opened in this run.
    const auto retried = session.Run("menu run \"Retry Failed Sends\"\nwait upload\noutbox list\n");
    ASSERT_EQ(retried.status, 0) << retried.err;
    const std::vector<std::string> lines = qltest::Lines(retried.out);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "sent: Quillon Flyer.pdf"), 1) << retried.out;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "outbox: empty") << retried.out;
    EXPECT_EQ(retried.out.find("alert "), std::string::npos) << retried.out;
    EXPECT_TRUE(fs::exists(Server().Data() / "uploads" / "101" / "Flyer.pdf"));
    EXPECT_TRUE(fs::is_empty(outbox));
}

TEST_F(QLHostOutboxTest, TheRetryActionSendsTheEntriesOneAfterAnother) {
    ASSERT_TRUE(ServerStarted());
    qltest::QLHostSession session;
    session.LogIn(Server());
    // Between the two, the right password again, for the projects.
    const auto refused = session.Run("prefs set SendTo Quillon\npanel open\n" + RefusedSend(session, "Cover") +
                                     "prefs set Password proof123\n" + RefusedSend(session, "Poster") +
                                     "outbox list\n");
    ASSERT_EQ(refused.status, 0) << refused.err;
    ASSERT_EQ(OutboxLines(refused.out),
              (std::vector<std::string>{"Quillon Cover.pdf upload failed", "Quillon Poster.pdf upload failed"}))
        << refused.out;

    // The second waits for the first: one worker runs at a time, and an
    // upload that could not start would say so in an alert. Without the
    // panel, as from the application's File menu.
    const auto retried = session.Run("menu run \"Retry Failed Sends\"\nwait upload\nwait upload\n"
                                     "outbox list\n");
    ASSERT_EQ(retried.status, 0) << retried.err;
    EXPECT_EQ(qltest::LinesWithout(retried.out, "dialog: "),
              (std::vector<std::string>{"sent: Quillon Cover.pdf", "sent: Quillon Poster.pdf", "outbox: empty"}))
        << retried.out;
    for (const char* name : {"Cover.pdf", "Poster.pdf"})
        EXPECT_TRUE(fs::exists(Server().Data() / "uploads" / "101" / name)) << name;
}

TEST_F(QLHostOutboxTest, DiscardRemovesTheEntryAndAnUnknownIdIsABadArgument) {
    qltest::QLHostSession session;
    SeedEntry(session, "0a1b2c3d", "http://127.0.0.1:9");
    const auto discarded = session.Run("outbox discard 0a1b2c3d\noutbox list\n");
    ASSERT_EQ(discarded.status, 0) << discarded.err;
    EXPECT_NE(discarded.out.find("outbox: discarded 0a1b2c3d\noutbox: empty\n"), std::string::npos) << discarded.out;
    EXPECT_FALSE(fs::exists(session.PluginData() / "outbox" / "0a1b2c3d"));

    for (const char* command : {"outbox retry 0a1b2c3d", "outbox discard 0a1b2c3d", "outbox retry ../x"}) {
        SCOPED_TRACE(command);
        const auto r = session.Run(std::vector<std::string>{"-e", command});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("outbox"), std::string::npos) << r.err;
    }
}

}  // namespace
