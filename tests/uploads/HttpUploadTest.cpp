// UploadPDFToServer against qlserver: the file stored under its project with
// the status and page numbers, the client header lines, credentials that need
// encoding, every failure reported only through g_UploadError, the proxy and a
// verified TLS certificate.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>

#include "quillonui/common/QLGlobals.h"
#include "quillonui/net/QLConnection.h"
#include "tests/support/LoopbackPorts.h"
#include "tests/support/SuiteServer.h"
#include "tests/support/TestCertificate.h"
#include "tests/support/ThrottledRelay.h"
#include "tests/support/TinyProxy.h"
#include "tests/support/UploadTestHooks.h"
#include "tests/uploads/UploadTest.h"

namespace {

namespace fs = std::filesystem;

// The password holds every character the test case names (& # % + = and a blank), so it only
// matches if the client percent-encodes it. users.txt stores it already escaped.
const std::string kReservedPassword = "a&b#c%d+e=f g";
// "long" plus 300 'u' gives 304 characters, and the password has 400. Both exceed 255 for the case
// that says so.
const std::string kLongUser = "long" + std::string(300, 'u');
const std::string kLongPassword(400, 'p');

// The eight client header lines as the start-up composes them.
const std::vector<std::pair<std::string*, std::string>> kHeaderLines{
    {&g_OSInfo, "OS: MacPro7,1"},
    {&g_ScrnResolution, "ScreenResolution: Not able to detect the screen resolution"},
    {&g_IDVersion, "InDesignVersion: 7.0.4"},
    {&g_UserName, "UserName: Test Designer"},
    {&g_WorkStation, "WorkStation: studio-7"},
    {&g_CPUDetails, "CPUDetails: Unable to determine the processor name, No. of Processors = 8, Speed = speed can't be "
                    "detected"},
    {&g_RAMInfo, "RAM: 16 GB"},
    {&g_CSType, "CSType: CS5"},
};

// Fixture around one qlserver shared by the whole suite. SetUpTestSuite starts it once with two
// extra accounts, and SetUp skips each test when that start failed. The helpers fill the global
// upload details, run one upload and pick upload lines out of the access log.
class HttpUploadTest : public UploadTest {
protected:
    static void SetUpTestSuite() {
        // std::ios::app keeps the accounts already in users.txt and adds "quoter" and the long
        // user, both with view rights.
        server_.Start({}, [](const fs::path& data) {
            // Plain passwords (throwaway test data), percent-encoded in the file.
            std::ofstream(data / "users.txt", std::ios::app)
                << "quoter " << qltest::HttpClient::Escape(kReservedPassword) << " view\n"
                << kLongUser << " " << kLongPassword << " view\n";
        });
    }
    static void TearDownTestSuite() { server_.Stop(); }
    void SetUp() override {
        UploadTest::SetUp();
        // A failed start skips the test with the server's message instead of failing it.
        if (const auto started = server_.Started(); !started) GTEST_SKIP() << started.message();
    }

    static qltest::QlServerInstance& Server() { return *server_; }

    // The defaults, status "2" and pages "1-4,7", are what the first test looks for in state.txt
    // and in the logged query.
    static void SetDetails(const std::string& user, const std::string& password, const std::string& project,
                           const std::string& status = "2", const std::string& pages = "1-4,7") {
        // Seven slots: user, password, project, status, pages, then proxy address and proxy
        // credentials. The last two are left empty here; the proxy test fills them.
        g_QLDetailsVector = {user, password, project, status, pages, "", ""};
    }
    static bool Upload(const fs::path& pdf, const std::string& serverUrl) {
        QLConnection connection;
        // Any nonzero result of UploadPDFToServer counts as success.
        return connection.UploadPDFToServer(pdf.string(), serverUrl) != 0;
    }
    // Access log lines of uploads.
    static std::vector<std::string> UploadLines() {
        std::vector<std::string> lines;
        // Matching the tab-delimited method and path keeps only POSTs to the upload page. The
        // failure test compares counts of these lines before and after to tell whether a request
        // reached the server.
        for (const auto& line : Server().LogLines())
            if (line.find("\tPOST\t/indd_filetransfer.asp") != std::string::npos) lines.push_back(line);
        return lines;
    }

private:
    // inline static gives one server for the whole suite; Server() dereferences it.
    static inline qltest::SuiteServer server_;
};

TEST_F(HttpUploadTest, TheFileIsStoredUnderItsProjectWithStatusPagesAndClientLines) {
    // Every header global is set once, before the cases, so each logged upload line must contain
    // all eight texts.
    for (auto& [line, text] : kHeaderLines) *line = text;
    struct Case {
        const char* what;
        std::string user;
        std::string password;
        std::string fileName;
    };
    const Case cases[] = {
        {"plain credentials go byte for byte", "designer", "proof123", "Proof 1.pdf"},
        {"password with & # % + = and a blank", "quoter", kReservedPassword, "quoted.pdf"},
        {"user name and password longer than 255 characters", kLongUser, kLongPassword, "long.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path pdf = Local() / c.fileName;
        // 3 << 20 is 3145728 bytes, the size the state line is expected to record.
        WriteRandomFile(pdf, 3 << 20);
        SetDetails(c.user, c.password, "101");
        // The reset keeps a percentage or flag left by an earlier case from satisfying this case's
        // checks.
        g_UploadPercent = 0;
        g_UploadError = false;

        EXPECT_TRUE(Upload(pdf, Server().Url("")));
        EXPECT_EQ(g_UploadPercent.load(), 100);
        EXPECT_FALSE(g_UploadError.load());
        const fs::path stored = Server().Data() / "uploads" / "101" / c.fileName;
        ASSERT_TRUE(fs::exists(stored));
        // EXPECT_TRUE on the comparison keeps gtest from printing both 3 MiB contents when they
        // differ.
        EXPECT_TRUE(qltest::ReadText(stored) == qltest::ReadText(pdf)) << "the stored file differs from the one sent";

        const std::string state = qltest::ReadText(Server().Data() / "state.txt");
        // Expected fields in order: project 101, status 2, pages 1-4,7, size 3145728, then the
        // escaped user. The trailing blank makes the user field end exactly there.
        EXPECT_NE(state.find("upload 101 2 1-4,7 3145728 " + qltest::HttpClient::Escape(c.user) + " "),
                  std::string::npos)
            << state;

        const auto lines = UploadLines();
        ASSERT_FALSE(lines.empty());
        const std::string& line = lines.back();
        EXPECT_NE(line.find("\t200\tstored uploads/101/"), std::string::npos) << line;
        // Each header text must appear right after a tab in the upload's log line.
        for (const auto& [unused, text] : kHeaderLines) EXPECT_NE(line.find("\t" + text), std::string::npos) << text;
    }
    const auto lines = UploadLines();
    // front() is the earliest upload in the log. Its query carries the details in order, with the
    // password logged as *** rather than in clear.
    EXPECT_NE(lines.front().find("?username=designer&password=***&project_id=101&status_id=2&item_numbers=1-4,7\t"),
              std::string::npos)
        << lines.front();
}

// Each case must make the upload return false and set g_UploadError. "logged" says whether a
// request reached the server and which status it got.
TEST_F(HttpUploadTest, EveryFailureOnlySetsTheErrorFlag) {
    const fs::path pdf = Local() / "failing.pdf";
    WriteRandomFile(pdf, 1 << 20);
    // The port was free when picked and nothing listens on it, so the connection is refused.
    const std::string closedServer = "http://127.0.0.1:" + std::to_string(qltest::FreeLoopbackPort());
    struct Case {
        const char* what;
        std::vector<std::string> details;
        std::string fault;      // armed for the next upload
        std::string serverUrl;  // "" for the running server
        fs::path file;
        std::string logged;  // what the access log shows, "" for no request
    };
    const std::vector<std::string> good{"designer", "proof123", "102", "1", "5-8", "", ""};
    // The cases with six details, no details and a missing local file expect no request at all.
    // The wrong password and the unknown project expect the server's 403 and 404.
    const Case cases[] = {
        {"wrong password", {"designer", "wrong", "102", "1", "5-8", "", ""}, "", "", pdf, "\t403\t"},
        {"unknown project", {"designer", "proof123", "999", "1", "5-8", "", ""}, "", "", pdf, "\t404\t"},
        {"server error", good, "status:500", "", pdf, "\t500\tfault=status:500"},
        {"six details", {"designer", "proof123", "102", "1", "5-8", ""}, "", "", pdf, ""},
        {"no details", {}, "", "", pdf, ""},
        {"local file missing", good, "", "", Local() / "none.pdf", ""},
        {"connection refused", good, "", closedServer, pdf, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.fault.empty()) {
            // Arms a server fault on the upload path for the next request.
            ASSERT_EQ(Server().Get("/_qlserver/fault?mode=" + c.fault + "&path=/indd_filetransfer.asp").status, 200);
        }
        g_QLDetailsVector = c.details;
        g_UploadError = false;
        // Counted before the upload so that exactly one new line, or none, can be checked
        // afterwards.
        const std::size_t before = UploadLines().size();

        EXPECT_FALSE(Upload(c.file, c.serverUrl.empty() ? Server().Url("") : c.serverUrl));
        EXPECT_TRUE(g_UploadError.load());
        const auto lines = UploadLines();
        if (c.logged.empty()) {
            EXPECT_EQ(lines.size(), before) << "no request was to be made";
        } else {
            ASSERT_EQ(lines.size(), before + 1);
            EXPECT_NE(lines.back().find(c.logged), std::string::npos) << lines.back();
        }
    }
    // None of the failing cases may leave the file stored under project 102.
    EXPECT_FALSE(fs::exists(Server().Data() / "uploads" / "102" / "failing.pdf"));
    // Clears any fault so that later tests run against a normal server.
    ASSERT_EQ(Server().Get("/_qlserver/fault?mode=none").status, 200);
}

// Through a slow link an upload that keeps moving takes as long as it
// takes; one that stops moving fails after the stall limit (two seconds
// here, 180 in the plug-in; more than the second libcurl may wait for the
// server's "100 Continue" before it sends the body).
TEST_F(HttpUploadTest, AMovingUploadHasNoTimeLimitAndAStalledOneFails) {
    // Only stallTimeout changes; the other timing values are taken from the current setting and
    // installed unchanged.
    QLConnection::Timing timing = QLConnection::GetTiming();
    timing.stallTimeout = std::chrono::seconds(2);
    QLConnection::SetTiming(timing);
    const std::string url = Server().Url("");
    // 32 KiB each 25 ms, about 1.3 MB/s: a 6 MiB file takes more than
    // twice the stall limit.
    qltest::ThrottledRelay slowLink(std::stoi(url.substr(url.rfind(':') + 1)), 32 << 10, std::chrono::milliseconds(25));
    ASSERT_TRUE(slowLink.Listening());
    const fs::path pdf = Local() / "slow.pdf";
    WriteRandomFile(pdf, 6 << 20);
    SetDetails("designer", "proof123", "102");

    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(Upload(pdf, slowLink.Url()));
    // The elapsed time must exceed twice the stall limit, so an upload that keeps moving is not
    // cut off at that limit.
    EXPECT_GT(std::chrono::steady_clock::now() - start, 2 * timing.stallTimeout) << "the link was not slow";
    EXPECT_FALSE(g_UploadError.load());
    EXPECT_TRUE(qltest::ReadText(Server().Data() / "uploads" / "102" / "slow.pdf") == qltest::ReadText(pdf));

    // The server takes the file and does not answer for a minute. (libcurl
    // measures the speed over the last few seconds, so the failure comes a
    // few seconds after the limit.)
    ASSERT_EQ(Server().Get("/_qlserver/fault?mode=delay:60000&path=/indd_filetransfer.asp").status, 200);
    const fs::path stalled = Local() / "stalled.pdf";
    // The file is small, so the whole body is sent at once and the delayed answer is all that is
    // left to stall on.
    WriteRandomFile(stalled, 64 << 10);
    // Must fail on the stall limit, well before the server's delayed answer.
    EXPECT_FALSE(Upload(stalled, Server().Url("")));
    EXPECT_TRUE(g_UploadError.load());
    ASSERT_EQ(Server().Get("/_qlserver/fault?mode=none").status, 200);
}

TEST_F(HttpUploadTest, ABrokenUploadKeepsItsLastPercentage) {
    // The server stops reading a third of the way into a large file: the
    // percentage stays where the transfer got to, neither 0 nor 100.
    const fs::path pdf = Local() / "cut.pdf";
    // A 48 MiB file leaves room for the percentage to land strictly between 0 and 100 when the cut
    // comes.
    WriteRandomFile(pdf, 48 << 20);
    SetDetails("designer", "proof123", "103");
    ASSERT_EQ(Server().Get("/_qlserver/fault?mode=cutupload:1048576&path=/indd_filetransfer.asp").status, 200);

    EXPECT_FALSE(Upload(pdf, Server().Url("")));
    EXPECT_TRUE(g_UploadError.load());
    // g_UploadPercent is not reset before this upload. It must still show more than 0 and less
    // than 100 after the failure.
    EXPECT_GT(g_UploadPercent.load(), 0);
    EXPECT_LT(g_UploadPercent.load(), 100);
    EXPECT_FALSE(fs::exists(Server().Data() / "uploads" / "103" / "cut.pdf"));
}

// The cases all upload proxied.pdf to project 201. Only the last is expected to store it, so the
// two failing cases have to come first or the check that the file is absent would see the stored
// copy.
TEST_F(HttpUploadTest, TheProxyIsUsedWithItsCredentials) {
    qltest::TinyProxy proxy("proxyuser", "proxypass1");
    ASSERT_TRUE(proxy.Start());
    const fs::path pdf = Local() / "proxied.pdf";
    WriteRandomFile(pdf, 256 << 10);
    struct Case {
        const char* what;
        std::string proxyAddress;
        // 0 sends no proxy credentials and 1 sends them, going by the case titles and results.
        int16 authentication;
        bool stored;
    };
    const Case cases[] = {
        {"proxy without its credentials", proxy.Address(), 0, false},
        {"proxy that is not there", "127.0.0.1:" + std::to_string(qltest::FreeLoopbackPort()), 1, false},
        {"proxy with its credentials", proxy.Address(), 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Slot six holds the proxy address and slot seven its "user:password".
        g_QLDetailsVector = {"designer", "proof123", "201", "2", "1-64", c.proxyAddress, "proxyuser:proxypass1"};
        g_UseProxy = 1;
        g_ProxyAuthentication = c.authentication;
        g_UploadError = false;
        EXPECT_EQ(Upload(pdf, Server().Url("")), c.stored);
        EXPECT_EQ(g_UploadError.load(), !c.stored);
        EXPECT_EQ(fs::exists(Server().Data() / "uploads" / "201" / "proxied.pdf"), c.stored);
    }
    // The proxy's log must show the POST with the absolute upload URL, proving the stored upload
    // went through the proxy.
    EXPECT_NE(proxy.Log().find("POST " + Server().Url("/indd_filetransfer.asp")), std::string::npos)
        << proxy.Log();
}

TEST_F(HttpUploadTest, WithoutTheProxySettingAProxyOfTheEnvironmentIsNotUsed) {
    const fs::path pdf = Local() / "direct.pdf";
    WriteRandomFile(pdf, 64 << 10);
    // Both proxy variables point at a server that is not there, so the upload only succeeds if it
    // ignores them.
    const std::string deadProxy = qltest::UnusedServerURL();
    ::setenv("http_proxy", deadProxy.c_str(), 1);
    ::setenv("HTTP_PROXY", deadProxy.c_str(), 1);
    g_QLDetailsVector = {"designer", "proof123", "201", "2", "1-64", "", ""};
    g_UseProxy = 0;
    // The result is kept until the variables are unset, so no check runs while they would still
    // affect the process.
    const bool stored = Upload(pdf, Server().Url(""));
    ::unsetenv("http_proxy");
    ::unsetenv("HTTP_PROXY");
    EXPECT_TRUE(stored);
    EXPECT_TRUE(fs::exists(Server().Data() / "uploads" / "201" / "direct.pdf"));
}

// A separate fixture without the suite server, because this test runs its own TLS instance.
class HttpsUploadTest : public UploadTest {};

TEST_F(HttpsUploadTest, TheServerCertificateIsVerified) {
    qltest::TempDir certificates("ql-https");
    const fs::path certificate = certificates.Path() / "cert.pem";
    const fs::path key = certificates.Path() / "key.pem";
    std::string error;
    ASSERT_TRUE(qltest::TestCertificate::Write(certificate, key, error)) << error;
    qltest::QlServerInstance server({"--tls", certificate.string(), key.string()});
    server.TrustCertificate(certificate.string());
    ASSERT_TRUE(server.Start());
    const fs::path pdf = certificates.Path() / "secure.pdf";
    std::ofstream(pdf, std::ios::binary) << std::string(100000, 'x');
    g_QLDetailsVector = {"designer", "proof123", "301", "1", "1-240", "", ""};
    g_UploadError = false;
    {
        QLConnection connection;
        // With no CA file given to the client, the server's certificate cannot be verified, so the
        // upload fails and sets the flag.
        EXPECT_FALSE(connection.UploadPDFToServer(pdf.string(), server.Url("")));
        EXPECT_TRUE(g_UploadError.load()) << "a certificate nobody vouches for is refused";
    }
    // Once the certificate is named as the upload CA file, a new connection to the same server is
    // expected to succeed. Each connection lives in its own block.
    qlconnection_test::SetUploadCAFile(certificate.string());
    g_UploadError = false;
    {
        QLConnection connection;
        EXPECT_TRUE(connection.UploadPDFToServer(pdf.string(), server.Url("")));
        EXPECT_FALSE(g_UploadError.load());
    }
    EXPECT_TRUE(fs::exists(server.Data() / "uploads" / "301" / "secure.pdf"));
    server.Stop();
}

}  // namespace
