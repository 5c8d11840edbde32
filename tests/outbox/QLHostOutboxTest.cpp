// The outbox through qlhost: an entry that survives a restart, its retry to
// qlserver, discard, and an unknown ID.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
