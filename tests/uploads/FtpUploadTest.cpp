// UploadPDFToFTPServer against a real FTP server on loopback
// (tests/servers/ftpserver.py): new files, files already there, resuming a
// broken transfer, the result codes of refusals and failures, and TLS with a
// verified certificate.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include <curl/curl.h>

#include "quillonui/net/QLConnection.h"
#include "quillonui/common/QLGlobals.h"
#include "tests/support/TestCertificate.h"
#include "tests/support/FtpServer.h"
#include "tests/uploads/UploadTest.h"
#include "tests/support/UploadTestHooks.h"

namespace {

namespace fs = std::filesystem;

const std::string kFullRights = "elradfmwMT";
const std::string kUser = "designer";
const std::string kPassword = "s3cret";

class FtpUploadTest : public UploadTest {
protected:
    // Users: designer (everything), reader (read only), colon and long (passwords
    // with a colon and reserved characters, and of 400 characters), anonymous.
    static std::vector<std::string> Users() {
        return {"--user", kUser + ":" + kPassword + ":" + kFullRights, "--user", "reader:read1:elr",
                "--user", "colon:p:w&#%+ d:" + kFullRights, "--user", "long:" + std::string(400, 'x') + ":" +
                kFullRights, "--anonymous", kFullRights};
    }

    // Fills the FTP details for `url` and the local `file`, logged in as
    // `user` (anonymous when empty), and runs the upload on a fresh connection.
    static bool Upload(const std::string& url, const fs::path& file, const std::string& user = kUser,
                       const std::string& password = kPassword) {
        g_FTPDetailsVector = {url, file.string(), user, password};
        g_FTPAuthentication = user.empty() ? 0 : 1;
        QLConnection connection;
        return connection.UploadPDFToFTPServer() != 0;
    }
};

// Records the values g_UploadPercent takes while it runs, up to the value
// it holds when Stop is called.
class PercentRecorder {
public:
    PercentRecorder()
        : thread_([this] {
              int32 last = -1;
              const auto sample = [&] {
                  const int32 now = g_UploadPercent.load();
                  if (now != last) values_.push_back(last = now);
              };
              while (!stop_) sample();
              // The upload stored its last value before Stop() was called,
              // but this thread may have taken its latest sample before that
              // store and seen the stop right after it: one more sample, taken
              // after the stop was seen, always holds that last value.
              sample();
          }) {}
    std::vector<int32> Stop() {
        stop_ = true;
        thread_.join();
        return values_;
    }

private:
    std::atomic<bool> stop_{false};
    std::vector<int32> values_;
    std::thread thread_;
};

TEST_F(FtpUploadTest, ANewFileArrivesWhole) {
    qltest::FtpServer server(Users());
    ASSERT_TRUE(server.Start());
    struct Case {
        const char* what;
        std::string user;
        std::string password;
        int16 activeMode;
        std::string urlName;     // as it stands in the URL
        std::string storedName;  // as it arrives
    };
    const Case cases[] = {
        {"passive", kUser, kPassword, 0, "proof.pdf", "proof.pdf"},
        {"active", kUser, kPassword, 1, "active.pdf", "active.pdf"},
        {"percent-encoded blank and #", kUser, kPassword, 0, "My%20Proof%20%231.pdf", "My Proof #1.pdf"},
        {"password with colon and reserved characters", "colon", "p:w&#%+ d", 0, "colon.pdf", "colon.pdf"},
        {"password longer than 255 characters", "long", std::string(400, 'x'), 0, "long.pdf", "long.pdf"},
        {"anonymous", "", "", 0, "anonymous.pdf", "anonymous.pdf"},
    };
    const fs::path local = Local() / "local.pdf";
    WriteRandomFile(local, 3 << 20);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_UploadPercent = 0;
        g_FTPRetry = false;
        g_FTPActiveMode = c.activeMode;
        const int storedBefore = server.Count("STOR ");

        EXPECT_TRUE(Upload(server.BaseUrl() + "/" + c.urlName, local, c.user, c.password));
        EXPECT_EQ(g_FTPUploadError.load(), 0);
        EXPECT_EQ(g_UploadPercent.load(), 100);
        EXPECT_TRUE(g_FTPRetry.load());
        EXPECT_TRUE(qltest::ReadText(server.Root() / c.storedName) == qltest::ReadText(local)) << "the stored file differs";
        EXPECT_EQ(server.Count("STOR "), storedBefore + 1);
        EXPECT_EQ(server.Count("APPE "), 0);
    }
    const auto log = server.Log();
    EXPECT_NE(std::find(log.begin(), log.end(), "USER anonymous"), log.end());
    EXPECT_GE(server.Count("EPRT ") + server.Count("PORT "), 1) << "the active row connects back";
}

TEST_F(FtpUploadTest, AFileAlreadyThereIsNotOverwrittenUnlessItCanBeResumed) {
    qltest::FtpServer server(Users());
    ASSERT_TRUE(server.Start());
    const fs::path local = Local() / "local.pdf";
    WriteRandomFile(local, 1 << 20);
    struct Case {
        const char* what;
        std::size_t remoteSize;
        bool retry;
    };
    const Case cases[] = {
        {"first send, smaller file there", 1000, false},
        {"first send, same size there", 1 << 20, false},
        {"retry, but the file there is larger than ours", (1 << 20) + 1, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "existing" + std::to_string(n++) + ".pdf";
        WriteRandomFile(server.Root() / name, c.remoteSize, 99);
        const std::string before = qltest::ReadText(server.Root() / name);
        g_UploadPercent = 0;
        g_FTPRetry = c.retry;

        EXPECT_FALSE(Upload(server.BaseUrl() + "/" + name, local));
        EXPECT_EQ(g_FTPUploadError.load(), kQLFTPFileExists);
        EXPECT_EQ(g_UploadPercent.load(), 0);
        EXPECT_TRUE(qltest::ReadText(server.Root() / name) == before) << "the stored file differs";
    }
    EXPECT_EQ(server.Count("SIZE "), 3);
    EXPECT_EQ(server.Count("STOR ") + server.Count("APPE "), 0) << "nothing is transferred";
}

TEST_F(FtpUploadTest, ABrokenTransferResumesFromTheStoredSize) {
    constexpr std::size_t kSize = 16 << 20;
    constexpr std::size_t kCut = 6 << 20;
    auto args = Users();
    args.insert(args.end(), {"--cut-after", std::to_string(kCut)});
    qltest::FtpServer server(args);
    ASSERT_TRUE(server.Start());
    const fs::path local = Local() / "local.pdf";
    WriteRandomFile(local, kSize);

    PercentRecorder recorder;
    const bool uploaded = Upload(server.BaseUrl() + "/resumed.pdf", local);
    const std::vector<int32> percents = recorder.Stop();

    EXPECT_TRUE(uploaded);
    EXPECT_EQ(g_FTPUploadError.load(), 0);
    EXPECT_TRUE(qltest::ReadText(server.Root() / "resumed.pdf") == qltest::ReadText(local)) << "the stored file differs";
    // The first attempt stores, breaks after kCut bytes; the second asks the
    // size and appends the rest.
    const std::vector<std::string> transfers = [&] {
        std::vector<std::string> lines;
        for (const auto& line : server.Log())
            if (line.rfind("STOR ", 0) == 0 || line.rfind("APPE ", 0) == 0 || line.rfind("SIZE ", 0) == 0 ||
                line.rfind("received ", 0) == 0 || line.rfind("incomplete ", 0) == 0)
                lines.push_back(line);
        return lines;
    }();
    const std::vector<std::string> expected{"SIZE resumed.pdf",
                                            "STOR resumed.pdf",
                                            "incomplete resumed.pdf " + std::to_string(kCut),
                                            "SIZE resumed.pdf",
                                            "APPE resumed.pdf",
                                            "received resumed.pdf " + std::to_string(kSize)};
    EXPECT_EQ(transfers, expected);
    // Once the percentage has reached the stored share it never falls below
    // it: the resumed attempt starts from that share, not from 0.
    const int32 storedShare = static_cast<int32>(kCut * 100 / kSize);
    const auto reached = std::find_if(percents.begin(), percents.end(), [&](int32 p) { return p >= storedShare; });
    ASSERT_NE(reached, percents.end());
    const auto fell = std::find_if(reached, percents.end(), [&](int32 p) { return p < storedShare; });
    EXPECT_TRUE(fell == percents.end()) << "the percentage fell back to " << (fell == percents.end() ? 0 : *fell)
                                        << " after reaching the stored share " << storedShare;
    EXPECT_EQ(percents.back(), 100);
}

TEST_F(FtpUploadTest, AResumedAttemptCountsThePartAlreadyOnTheServer) {
    // A retry finds half the file on the server and appends to it; that
    // transfer breaks too, and the next attempt appends the rest. Throughout,
    // the percentage is the share of the whole file: it starts from the half
    // already there, and while the upload waits to try again it holds at
    // least the share the server has stored, short of 100.
    constexpr std::size_t kSize = 64 << 20;
    constexpr std::size_t kOnServer = 32 << 20;
    constexpr std::size_t kCut = 1 << 20;
    auto args = Users();
    args.insert(args.end(), {"--cut-after", std::to_string(kCut)});
    qltest::FtpServer server(args);
    ASSERT_TRUE(server.Start());
    const fs::path local = Local() / "local.pdf";
    WriteRandomFile(local, kSize);
    qltest::WriteText(server.Root() / "half.pdf", qltest::ReadText(local).substr(0, kOnServer));
    g_FTPRetry = true;
    // A wait long enough for the recorder to see the value the broken
    // attempt left.
    QLConnection::Timing timing = QLConnection::GetTiming();
    timing.ftpRetryUnit = std::chrono::milliseconds(300);
    QLConnection::SetTiming(timing);

    PercentRecorder recorder;
    const bool uploaded = Upload(server.BaseUrl() + "/half.pdf", local);
    const std::vector<int32> percents = recorder.Stop();

    ASSERT_TRUE(uploaded);
    EXPECT_TRUE(qltest::ReadText(server.Root() / "half.pdf") == qltest::ReadText(local)) << "the stored file differs";
    EXPECT_EQ(server.Count("APPE "), 2);
    EXPECT_EQ(server.Count("STOR "), 0);
    const auto log = server.Log();
    EXPECT_NE(std::find(log.begin(), log.end(), "incomplete half.pdf " + std::to_string(kOnServer + kCut)), log.end());

    const int32 shareBefore = static_cast<int32>(kOnServer * 100 / kSize);
    const int32 shareAfterBreak = static_cast<int32>((kOnServer + kCut) * 100 / kSize);
    for (const int32 p : percents) {
        if (p != 0) {
            EXPECT_GE(p, shareBefore) << "the part on the server was left out";
        }
    }
    EXPECT_TRUE(std::any_of(percents.begin(), percents.end(),
                            [&](int32 p) { return p >= shareAfterBreak && p < 100; }))
        << "no percentage between the stored share " << shareAfterBreak
        << " and 100: the part on the server was counted as still to send";
    EXPECT_EQ(percents.back(), 100);
}

TEST_F(FtpUploadTest, APartialFileTheServerDroppedIsSentAgainWhole) {
    // A retry finds a partial file and appends to it; that transfer breaks
    // and the server deletes what it got. The next attempt must not append
    // at the size an earlier probe saw, but send the whole file again.
    constexpr std::size_t kSize = 8 << 20;
    auto args = Users();
    args.insert(args.end(), {"--cut-after", std::to_string(1 << 20), "--drop-partial"});
    qltest::FtpServer server(args);
    ASSERT_TRUE(server.Start());
    const fs::path local = Local() / "local.pdf";
    WriteRandomFile(local, kSize);
    {
        std::string head = qltest::ReadText(local).substr(0, 3 << 20);
        std::ofstream(server.Root() / "partial.pdf", std::ios::binary) << head;
    }
    g_FTPRetry = true;

    EXPECT_TRUE(Upload(server.BaseUrl() + "/partial.pdf", local));
    EXPECT_EQ(g_FTPUploadError.load(), 0);
    EXPECT_TRUE(qltest::ReadText(server.Root() / "partial.pdf") == qltest::ReadText(local)) << "the stored file differs";
    EXPECT_EQ(server.Count("APPE "), 1);
    EXPECT_EQ(server.Count("STOR "), 1);
}

TEST_F(FtpUploadTest, RefusalsAndLocalFaultsGiveTheirCodes) {
    qltest::FtpServer server(Users());
    ASSERT_TRUE(server.Start());
    const fs::path local = Local() / "local.pdf";
    WriteRandomFile(local, 64 << 10);
    struct Case {
        const char* what;
        std::vector<std::string> details;  // {url, local path, user, password}; fewer for a short list
        int32 code;
        int logins;  // USER commands the server saw (one per connection); -1: not counted
        int stores;
    };
    const std::string url = server.BaseUrl();
    const Case cases[] = {
        // Login refused: one attempt, no waiting for more.
        {"wrong password", {url + "/a.pdf", local.string(), kUser, "wrong"}, CURLE_LOGIN_DENIED, 1, 0},
        // A folder that cannot be entered: access denied, one attempt.
        {"missing folder", {url + "/nofolder/a.pdf", local.string(), kUser, kPassword}, CURLE_REMOTE_ACCESS_DENIED,
         1, 0},
        // Write refused (550 on STOR) is a failed upload: all six attempts.
        // (The first upload goes over its probe's connection, later ones not.)
        {"no write right", {url + "/b.pdf", local.string(), "reader", "read1"}, CURLE_UPLOAD_FAILED, -1, 6},
        {"local file missing", {url + "/c.pdf", (Local() / "none.pdf").string(), kUser, kPassword},
         kQLFTPLocalSizeUnknown, 0, 0},
        {"local path is a folder", {url + "/c.pdf", Local().string(), kUser, kPassword}, kQLFTPLocalSizeUnknown, 0,
         0},
        {"three details", {url + "/d.pdf", local.string(), kUser}, kQLFTPDetailsIncomplete, 0, 0},
        {"no details", {}, kQLFTPDetailsIncomplete, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int loginsBefore = server.Count("USER ");
        const int storesBefore = server.Count("STOR ");
        g_FTPDetailsVector = c.details;
        g_FTPAuthentication = 1;
        g_FTPUploadError = 0;
        QLConnection connection;
        EXPECT_FALSE(connection.UploadPDFToFTPServer());
        EXPECT_EQ(g_FTPUploadError.load(), c.code);
        if (c.logins >= 0) {
            EXPECT_EQ(server.Count("USER ") - loginsBefore, c.logins);
        }
        EXPECT_EQ(server.Count("STOR ") - storesBefore, c.stores);
    }
    EXPECT_FALSE(fs::exists(server.Root() / "b.pdf"));
}

TEST_F(FtpUploadTest, AServerThatIsDownGetsSixAttemptsAndTheLastCode) {
    const fs::path local = Local() / "local.pdf";
    WriteRandomFile(local, 1000);

    // Nothing listens: the connection is refused every time, after waits of
    // 1 + 2 + 3 + 4 + 5 units.
    const int closedPort = [] {
        qltest::FtpServer probe({});
        EXPECT_TRUE(probe.Start());
        const std::string url = probe.BaseUrl();
        probe.Stop();
        return std::stoi(url.substr(url.rfind(':') + 1));
    }();
    QLConnection::Timing timing = QLConnection::GetTiming();
    timing.ftpRetryUnit = std::chrono::milliseconds(20);
    QLConnection::SetTiming(timing);
    std::vector<std::chrono::milliseconds> waits;
    qlconnection_test::SetRetryWaitObserver([&](std::chrono::milliseconds wait) { waits.push_back(wait); });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Upload("ftp://127.0.0.1:" + std::to_string(closedPort) + "/a.pdf", local));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 15 * timing.ftpRetryUnit);
    qlconnection_test::SetRetryWaitObserver({});
    // Exactly the specified waits, neither shorter nor longer.
    const auto unit = timing.ftpRetryUnit;
    EXPECT_EQ(waits, (std::vector<std::chrono::milliseconds>{unit, 2 * unit, 3 * unit, 4 * unit, 5 * unit}));
    EXPECT_EQ(g_FTPUploadError.load(), CURLE_COULDNT_CONNECT);
    EXPECT_TRUE(g_FTPRetry.load());

    // A server that hangs up at once: six attempts of a probe and an upload
    // each, counted by the connections it took.
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 16), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    std::atomic<int> connections{0};
    std::thread hangUp([&] {
        for (int fd; (fd = ::accept(listener, nullptr, nullptr)) >= 0; ::close(fd)) ++connections;
    });
    g_FTPRetry = false;
    EXPECT_FALSE(Upload("ftp://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/a.pdf", local));
    const int32 code = g_FTPUploadError.load();
    EXPECT_NE(code, 0);
    EXPECT_NE(code, CURLE_LOGIN_DENIED);
    EXPECT_NE(code, CURLE_REMOTE_ACCESS_DENIED);
    EXPECT_EQ(connections.load(), 12);
    ::shutdown(listener, SHUT_RDWR);
    ::close(listener);
    hangUp.join();
}

TEST_F(FtpUploadTest, TlsIsUsedWhenOfferedAndTheCertificateIsVerified) {
    qltest::TempDir certificates("ql-ftp-tls");
    const fs::path certificate = certificates.Path() / "cert.pem";
    const fs::path key = certificates.Path() / "key.pem";
    std::string error;
    ASSERT_TRUE(qltest::TestCertificate::Write(certificate, key, error)) << error;
    auto args = Users();
    args.insert(args.end(), {"--tls", certificate.string(), key.string()});
    qltest::FtpServer server(args);
    ASSERT_TRUE(server.Start());
    const fs::path local = Local() / "local.pdf";
    WriteRandomFile(local, 1 << 20);

    // A certificate nobody vouches for: refused, nothing sent in the clear.
    EXPECT_FALSE(Upload(server.BaseUrl() + "/tls.pdf", local));
    EXPECT_EQ(g_FTPUploadError.load(), CURLE_PEER_FAILED_VERIFICATION);
    EXPECT_EQ(server.Count("AUTH TLS"), 12) << "six attempts of a probe and an upload";
    EXPECT_EQ(server.Count("USER "), 0);
    EXPECT_FALSE(fs::exists(server.Root() / "tls.pdf"));

    // The same certificate trusted: the login and the data go over TLS.
    qlconnection_test::SetUploadCAFile(certificate.string());
    g_FTPRetry = false;
    EXPECT_TRUE(Upload(server.BaseUrl() + "/tls.pdf", local));
    EXPECT_EQ(g_FTPUploadError.load(), 0);
    EXPECT_TRUE(qltest::ReadText(server.Root() / "tls.pdf") == qltest::ReadText(local)) << "the stored file differs";
    EXPECT_GE(server.Count("PROT P"), 1);
}

}  // namespace
