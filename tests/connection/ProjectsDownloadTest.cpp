// Downloading the projects document from qlserver: when a complete document
// is asked for, what replaces the cached one, and every way it can fail.
#include <filesystem>
#include <thread>

#include "tests/support/LoopbackPorts.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/xml/QLXmlDataHandling.h"
#include "tests/connection/QlServerRequestsTest.h"
#include "tests/support/RawListener.h"

namespace fs = std::filesystem;
using qltest::ReadText;

namespace {

bool AskedForUpdate(const std::string& logLine) { return logLine.find("getupdate=1") != std::string::npos; }

class ProjectsDownloadTest : public QlServerRequestsTest {};

TEST_F(ProjectsDownloadTest, CompleteDocumentIsAskedForWithoutCacheOrWhenForced) {
    int16 authenticated = 0;
    EXPECT_TRUE(Download("designer", "proof123", authenticated));
    EXPECT_EQ(authenticated, 1);
    EXPECT_TRUE(AskedForUpdate(LastLogLine("/indd_xml.asp")));
    const std::string first = ReadText(ProjectsFile());
    EXPECT_NE(first.find("Spring Cover"), std::string::npos);
    // The password never shows in the server's log; the client lines do.
    EXPECT_EQ(LastLogLine("/indd_xml.asp").find("proof123"), std::string::npos);

    // Cached and not forced: the server answers that nothing changed.
    authenticated = 0;
    EXPECT_FALSE(Download("designer", "proof123", authenticated));
    EXPECT_EQ(authenticated, 1);
    EXPECT_FALSE(AskedForUpdate(LastLogLine("/indd_xml.asp")));
    EXPECT_EQ(ReadText(ProjectsFile()), first);

    // Forced: a complete document again, and the request is used up.
    g_ForceRefresh = kTrue;
    authenticated = 0;
    EXPECT_TRUE(Download("designer", "proof123", authenticated));
    EXPECT_TRUE(AskedForUpdate(LastLogLine("/indd_xml.asp")));
    EXPECT_EQ(g_ForceRefresh.load(), kFalse);
    EXPECT_EQ(ReadText(ProjectsFile()), first);
    EXPECT_TRUE(Alerts().empty()) << Alerts().front();
}

TEST_F(ProjectsDownloadTest, RefusedLoginsAsTheServerJudgesThem) {
    int16 authenticated = 0;
    ASSERT_TRUE(Download("designer", "proof123", authenticated));
    const std::string cached = ReadText(ProjectsFile());

    // No rights: told so, the cached document stays.
    authenticated = 0;
    EXPECT_FALSE(Download("norights", "none123", authenticated));
    EXPECT_EQ(authenticated, 0);
    EXPECT_EQ(AlertKeys(), std::vector<std::string>{"warning: 0x6c2d1kQLImProperUserRights"});
    EXPECT_EQ(ReadText(ProjectsFile()), cached);

    // Wrong password: told so, the cached document goes, so the next
    // download asks for a complete one.
    ClearAlerts();
    EXPECT_FALSE(Download("designer", "wrong", authenticated));
    EXPECT_EQ(authenticated, 0);
    EXPECT_EQ(AlertKeys(), std::vector<std::string>{"warning: 0x6c2d1kQLUIInCorrectUsrNamePwd"});
    EXPECT_FALSE(fs::exists(ProjectsFile()));
    EXPECT_TRUE(Download("designer", "proof123", authenticated));
    EXPECT_TRUE(AskedForUpdate(LastLogLine("/indd_xml.asp")));
}

TEST_F(ProjectsDownloadTest, PasswordWithReservedCharactersLogsIn) {
    int16 authenticated = 0;
    EXPECT_TRUE(Download("quoter", kQuoterPassword, authenticated));
    EXPECT_EQ(authenticated, 1);
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(ProjectsDownloadTest, UnknownAuthenticationValueChangesNothing) {
    qltest::RawListener server(qltest::RawListener::Reply(
        200, R"(<quillon authenticated="2" type="QUILLON_UPDATE"><projects/></quillon>)"));
    ASSERT_TRUE(server.Listening());
    qltest::WriteText(ProjectsFile(), "<cached/>");
    int16 authenticated = 0;
    EXPECT_FALSE(Download("designer", "proof123", authenticated, server.Url()));
    EXPECT_EQ(authenticated, 0);
    EXPECT_EQ(ReadText(ProjectsFile()), "<cached/>");
    EXPECT_TRUE(Alerts().empty());
}

struct FailureCase {
    const char* what;
    const char* fault;      // armed for the next projects request; "" for none
    const char* urlSuffix;  // appended to the server's address
    bool deadServer;        // a port where nothing listens
    const char* alertHas;   // a text the first alert must hold
    const char* alertKind;
};

const FailureCase kFailures[] = {
    {"wrong address", "", "/no/such/place", false, "  HTTP Status = 404. Entered URL is incorrect.", "warning"},
    {"server error", "status:500", "", false, "  HTTP Status = 500. Check the Server Details in Quillon settings. ",
     "warning"},
    {"nothing listens", "", "", true, "  HTTP Status = 0. Check the Server Details in Quillon settings. ",
     "warning"},
    {"connection closed halfway", "hangup", "", false, "  HTTP Status = 200. Check the Server Details", "warning"},
    {"answer too late", "delay:3000", "", false, "  HTTP Status = 0. Check the Server Details", "warning"},
    {"reply is not XML", "notxml", "", false, "Line No = ", "information"},
    {"reply cut short", "truncate", "", false, "Line No = ", "information"},
};

TEST_F(ProjectsDownloadTest, FailuresWarnAndLeaveTheCacheAlone) {
    int16 authenticated = 0;
    ASSERT_TRUE(Download("designer", "proof123", authenticated));
    const std::string cached = ReadText(ProjectsFile());
    QLConnection::Timing shortWait;
    shortWait.connectTimeout = std::chrono::milliseconds(2000);
    shortWait.stallTimeout = std::chrono::milliseconds(1000);
    QLConnection::SetTiming(shortWait);

    for (const FailureCase& c : kFailures) {
        SCOPED_TRACE(c.what);
        ClearAlerts();
        if (*c.fault) ArmFault(c.fault, "/indd_xml.asp");
        // Every failure also asks for a complete document: it must not get lost.
        g_ForceRefresh = kTrue;
        const std::string url = c.deadServer ? qltest::UnusedServerURL()
                                             : BaseUrl() + c.urlSuffix;
        authenticated = 0;
        EXPECT_FALSE(Download("designer", "proof123", authenticated, url));
        EXPECT_EQ(authenticated, 0);
        ASSERT_FALSE(Alerts().empty());
        EXPECT_EQ(Alerts().front().rfind(std::string(c.alertKind) + ": ", 0), 0u) << Alerts().front();
        EXPECT_NE(Alerts().front().find(c.alertHas), std::string::npos) << Alerts().front();
        if (std::string(c.alertKind) == "warning") {
            EXPECT_EQ(Alerts().size(), 1u);
            EXPECT_EQ(Alerts().front().rfind("warning: Could not connect to the Quillon server.  HTTP Status = ", 0),
                      0u);
        }
        EXPECT_EQ(ReadText(ProjectsFile()), cached);
        EXPECT_FALSE(fs::exists(TempFile()));
    }
    ArmFault("none", "/indd_xml.asp");
}

TEST_F(ProjectsDownloadTest, UnwritablePluginFolderIsReported) {
    // The plug-in folder's place is taken by a file: no reply file can be made.
    qltest::WriteText(PluginFolder(), "not a folder");
    g_ForceRefresh = kTrue;
    int16 authenticated = 0;
    EXPECT_FALSE(Download("designer", "proof123", authenticated));
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts().front(), "warning: The reply of the Quillon server cannot be saved; this file cannot be created: " +
                                    TempFile().string());
    // Nothing was asked of the server, so the request for a complete
    // document stays.
    EXPECT_EQ(g_ForceRefresh.load(), kTrue);
    fs::remove(PluginFolder());
}

TEST_F(ProjectsDownloadTest, DownloadProgressIsShownBetweenOneAndNinetyNinePercent) {
    // A reply large enough to arrive in many pieces.
    std::string body = R"(<quillon authenticated="1" type="QUILLON_UPDATE"><projects>)";
    for (int i = 0; body.size() < 4000000; ++i)
        body += "<project name=\"P" + std::to_string(i) + "\" id=\"" + std::to_string(i) + "\"/>";
    body += "</projects></quillon>";
    qltest::RawListener server(qltest::RawListener::Reply(200, body));
    ASSERT_TRUE(server.Listening());
    int16 authenticated = 0;
    EXPECT_TRUE(Download("designer", "proof123", authenticated, server.Url()));
    EXPECT_EQ(ReadText(ProjectsFile()), body);
    int shown = 0;
    for (const auto& bar : progress_.bars) {
        if (bar.title != "Downloading Quillon projects...") continue;
        ++shown;
        EXPECT_EQ(bar.rangeMin, 0);
        EXPECT_EQ(bar.rangeMax, 100);
        ASSERT_EQ(bar.positions.size(), 1u);
        EXPECT_GE(bar.positions[0], 1);
        EXPECT_LE(bar.positions[0], 99);
    }
    EXPECT_GT(shown, 0);
}

}  // namespace
