// The designer in control of a send, through qlhost against the real
// servers: each target's send says it completed (the `sent:` line and the
// panel's status text), a running upload is cancelled (`upload cancel`, or
// Ctrl-C while qlhost waits for it) within about a second without a failure
// alert or retry question, its PDF kept and an FTP partial left on the
// server, and `upload` prints its bytes, rate and time left (one line per
// step in a script, one line redrawn in place on a terminal).
#include <signal.h>

#include <chrono>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/FtpServer.h"
#include "tests/support/QLHostSession.h"
#include "tests/support/QlServerInstance.h"
#include "tests/support/TextFiles.h"
#include "tests/support/ThrottledRelay.h"

namespace fs = std::filesystem;

namespace {

const char* const kFtpUser = "designer:s3cret:elradfmwMT";

std::string FtpSettings(const qltest::FtpServer& ftp) {
    const std::string& url = ftp.BaseUrl();
    return "prefs set SendTo \"FTP Server\"\n"
           "prefs set FTPHost 127.0.0.1\n"
           "prefs set FTPPort " + url.substr(url.rfind(':') + 1) + "\n"
           "prefs set FTPAuthentication true\n"
           "prefs set FTPUserName designer\n"
           "prefs set FTPPassword s3cret\n";
}

// Opens the panel, makes and saves a document of `pages` pages and sends it
// to the Spring Cover project with the stored target; `beforeOk` runs after
// the panel has its projects.
std::string SendScript(const qltest::QLHostSession& host, int pages, const std::string& beforeOk = "") {
    const std::string document = (host.Root() / "Flyer.indd").string();
    return "panel open\n"
           "doc new Flyer.indd " + std::to_string(pages) + "\n"
           "doc save " + document + "\n"
           "panel select \"Magazines/Spring Issue/Spring Cover\"\n"
           "panel upload\n" + beforeOk +
           "dialog ok\n";
}

// The PDFs the plug-in keeps in its outbox, and any left in its folder.
std::vector<fs::path> KeptPdfs(const qltest::QLHostSession& host) {
    std::vector<fs::path> pdfs;
    if (!fs::exists(host.PluginData())) return pdfs;
    for (const auto& entry : fs::recursive_directory_iterator(host.PluginData()))
        if (entry.path().extension() == ".pdf") pdfs.push_back(entry.path());
    return pdfs;
}

bool HasLine(const std::string& out, const std::string& line) {
    const std::vector<std::string> lines = qltest::Lines(out);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(QLHostSendControlTest, EachTargetsSendSaysItCompleted) {
    qltest::QlServerInstance server;
    ASSERT_TRUE(server.Start());
    qltest::FtpServer ftp({"--user", kFtpUser});
    ASSERT_TRUE(ftp.Start());

    const struct {
        const char* what;
        std::function<std::string(const qltest::QLHostSession&)> settings;
        std::string target;  // as the `sent:` line and the panel name it
        std::string file;
        std::function<fs::path(const qltest::QLHostSession&)> arrived;
    } cases[] = {
        {"Quillon server", [](const auto&) { return std::string("prefs set SendTo Quillon\n"); },
         "Quillon", "Flyer.pdf", [&server](const auto&) { return server.Data() / "uploads" / "101" / "Flyer.pdf"; }},
        {"FTP server", [&ftp](const auto&) { return FtpSettings(ftp); },
         "FTP Server", "SPR-COV_Flyer_1-2_In Progress.pdf",
         [&ftp](const auto&) { return ftp.Root() / "SPR-COV_Flyer_1-2_In Progress.pdf"; }},
        {"folder",
         [](const qltest::QLHostSession& host) {
             fs::create_directories(host.Root() / "out");
             return "prefs set SendTo Folder\nprefs set FolderPath " + (host.Root() / "out").string() + "\n";
         },
         "Folder", "SPR-COV_Flyer_1-2_In Progress.pdf",
         [](const qltest::QLHostSession& host) { return host.Root() / "out" / "SPR-COV_Flyer_1-2_In Progress.pdf"; }},
        {"hot folder",
         [](const qltest::QLHostSession& host) {
             fs::create_directories(host.Root() / "hot");
             return "prefs set SendTo \"InDesign Server\"\nprefs set IDServerPath " + (host.Root() / "hot").string() +
                    "\n";
         },
         "InDesign Server", "Flyer.xml",
         [](const qltest::QLHostSession& host) { return host.Root() / "hot" / "Flyer.xml"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qltest::QLHostSession host("qlhost-sent");
        host.LogIn(server);
        const qltest::ProcessResult r =
            host.Run(c.settings(host) + SendScript(host, 2) + "wait upload\npanel progress\n");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_TRUE(HasLine(r.out, "sent: " + c.target + " " + c.file)) << r.out;
        // The panel's text names the target and the file; the bar is idle.
        EXPECT_TRUE(HasLine(r.out, "status: Sent to " + c.target + ": " + c.file + " (shown)")) << r.out;
        EXPECT_TRUE(HasLine(r.out, "bar: 0 (hidden)")) << r.out;
        EXPECT_TRUE(fs::exists(c.arrived(host)));
    }
}

// A send's upload through a slow link, cancelled by `upload cancel` or by
// Ctrl-C while `wait upload` waits: the transfer stops within about a
// second, no alert or question, the PDF stays in the plug-in folder.
TEST(QLHostSendControlTest, ACancelStopsAnHttpUploadAndKeepsThePdf) {
    qltest::QlServerInstance server;
    ASSERT_TRUE(server.Start());
    const std::string url = server.Url("");
    // About 1.3 KB a second: the document's PDF (about 7 KB) takes longer
    // than the test.
    qltest::ThrottledRelay slowLink(std::stoi(url.substr(url.rfind(':') + 1)), 128, std::chrono::milliseconds(100));
    ASSERT_TRUE(slowLink.Listening());

    for (const bool bySignal : {false, true}) {
        SCOPED_TRACE(bySignal ? "Ctrl-C during wait upload" : "upload cancel");
        qltest::QLHostSession host("qlhost-cancel");
        host.LogIn(server);
        // The projects come directly, the upload through the slow link.
        const std::string script = "prefs set SendTo Quillon\n" +
                                   SendScript(host, 2, "prefs set ServerURL " + slowLink.Url() + "\n") +
                                   "idle 300\n" + (bySignal ? "echo waiting\nwait upload\n" : "upload cancel\n") +
                                   "panel progress\nupload cancel\n";
        // Ctrl-C once, 300 ms after the wait has begun; then the time until
        // qlhost says the upload was cancelled.
        enum class Step { kBeforeWait, kWaiting, kSignalled, kCancelled } step = Step::kBeforeWait;
        std::chrono::steady_clock::time_point at{};
        std::chrono::steady_clock::duration stopped{};
        const auto watch = [&](pid_t pid, const std::string& out) {
            const auto now = std::chrono::steady_clock::now();
            if (!bySignal) return;
            if (step == Step::kBeforeWait && out.find("waiting\n") != std::string::npos) {
                step = Step::kWaiting;
                at = now + std::chrono::milliseconds(300);
            } else if (step == Step::kWaiting && now >= at) {
                ::kill(pid, SIGINT);
                step = Step::kSignalled;
                at = now;
            } else if (step == Step::kSignalled && out.find("upload: cancelled") != std::string::npos) {
                step = Step::kCancelled;
                stopped = now - at;
            }
        };
        const auto start = std::chrono::steady_clock::now();
        const qltest::ProcessResult r = host.Run(script, watch);
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(r.status, 1) << "the last `upload cancel` finds no upload\n" << r.err;
        EXPECT_TRUE(r.err.ends_with(": upload cancel: no upload is running\n")) << r.err;
        const std::vector<std::string> lines = qltest::Lines(r.out);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "upload: cancelled"), 1) << r.out;
        EXPECT_EQ(r.out.find("alert "), std::string::npos) << "no failure alert:\n" << r.out;
        EXPECT_EQ(r.out.find("sent: "), std::string::npos) << r.out;
        EXPECT_TRUE(HasLine(r.out, "status: Upload cancelled. (shown)")) << r.out;
        EXPECT_TRUE(HasLine(r.out, "bar: 0 (hidden)")) << r.out;
        EXPECT_LT(took, std::chrono::seconds(10)) << "the upload was not stopped";
        if (bySignal) {
            EXPECT_EQ(step, Step::kCancelled);
            EXPECT_LT(stopped, std::chrono::seconds(2)) << "from Ctrl-C to the cancelled line";
        }
        EXPECT_EQ(KeptPdfs(host).size(), 1u) << "the PDF stays for sending again";
        EXPECT_FALSE(fs::exists(server.Data() / "uploads" / "101" / "Flyer.pdf"));
    }
}

// An FTP send through a server that reads slowly, cancelled: no retry
// question, the partial file stays on the server, the PDF in the outbox; in
// the next run a retry from the outbox resumes the partial file.
TEST(QLHostSendControlTest, ACancelStopsAnFtpUploadAndLeavesThePartialFile) {
    qltest::QlServerInstance server;
    ASSERT_TRUE(server.Start());
    qltest::FtpServer ftp({"--user", kFtpUser, "--read-limit", "1024"});
    ASSERT_TRUE(ftp.Start());
    qltest::QLHostSession host("qlhost-ftp-cancel");
    host.LogIn(server);
    const qltest::ProcessResult r =
        host.Run(FtpSettings(ftp) + SendScript(host, 2) + "idle 1500\nupload cancel\npanel progress\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(HasLine(r.out, "upload: cancelled")) << r.out;
    EXPECT_EQ(r.out.find("alert "), std::string::npos) << "no retry question:\n" << r.out;
    EXPECT_TRUE(HasLine(r.out, "status: Upload cancelled. (shown)")) << r.out;
    const std::vector<fs::path> kept = KeptPdfs(host);
    ASSERT_EQ(kept.size(), 1u) << "the PDF stays for a resume";
    const fs::path partial = ftp.Root() / "SPR-COV_Flyer_1-2_In Progress.pdf";
    // The server stores what came once it sees the connection closed.
    for (int i = 0; i < 500 && ftp.Count("incomplete ") == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(partial)) << "the partial file stays on the server";
    // A document's small PDF lies whole in the socket buffers when the
    // cancel comes; the server may still store all of it.
    EXPECT_LE(fs::file_size(partial), fs::file_size(kept[0]));
    EXPECT_EQ(ftp.Count("STOR "), 1) << "no attempt after the cancel";
    EXPECT_EQ(kept[0].parent_path().parent_path().filename(), "outbox");
    const std::string pdf = qltest::ReadText(kept[0]);

    // The next run: the entry is still there, and its retry appends what is
    // missing to the partial file.
    const std::string id = kept[0].parent_path().filename().string();
    const qltest::ProcessResult retry =
        host.Run("outbox list\npanel open\noutbox retry " + id + "\nwait upload\noutbox list\n");
    EXPECT_EQ(retry.status, 0) << retry.err;
    EXPECT_TRUE(HasLine(retry.out, "outbox: " + id + " FTP Server SPR-COV_Flyer_1-2_In Progress.pdf cancelled"))
        << retry.out;
    EXPECT_TRUE(HasLine(retry.out, "sent: FTP Server SPR-COV_Flyer_1-2_In Progress.pdf")) << retry.out;
    EXPECT_EQ(qltest::Lines(retry.out).back(), "outbox: empty");
    EXPECT_EQ(ftp.Count("STOR "), 1) << "the retry appends";
    EXPECT_EQ(qltest::ReadText(partial), pdf);
    EXPECT_TRUE(KeptPdfs(host).empty());
}

// `upload ftp` of a large file through the slow server, stopped by Ctrl-C:
// the part stored stays on the server, shorter than the file, which is kept.
TEST(QLHostSendControlTest, CtrlCDuringUploadFtpLeavesAPartialFile) {
    qltest::FtpServer ftp({"--user", kFtpUser, "--read-limit", std::to_string(256 << 10)});
    ASSERT_TRUE(ftp.Start());
    qltest::QLHostSession host("qlhost-ftp-ctrlc");
    const fs::path pdf = host.Root() / "Large.pdf";
    qltest::WriteText(pdf, "%PDF-1.4\n" + std::string(16 << 20, 'x') + "\n%%EOF\n");
    bool signalled = false;
    const qltest::ProcessResult r = host.Run(
        FtpSettings(ftp) + "upload ftp " + pdf.string() + " " + ftp.BaseUrl() + "/Large.pdf\n",
        [&signalled](pid_t pid, const std::string& out) {
            // Once a second step has been printed.
            const size_t first = out.find("progress: ");
            if (!signalled && first != std::string::npos && out.find("progress: ", first + 1) != std::string::npos) {
                ::kill(pid, SIGINT);
                signalled = true;
            }
        });
    EXPECT_TRUE(signalled);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(HasLine(r.out, "upload: cancelled")) << r.out;
    for (int i = 0; i < 500 && ftp.Count("incomplete ") == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(ftp.Root() / "Large.pdf"));
    EXPECT_GT(fs::file_size(ftp.Root() / "Large.pdf"), 0u);
    EXPECT_LT(fs::file_size(ftp.Root() / "Large.pdf"), fs::file_size(pdf));
    EXPECT_TRUE(fs::exists(pdf));
}

// `upload http` of a 4 MB file through a link of about 1.3 MB a second to
// the test server, run by `run` (with standard output on a pipe or on a
// terminal).
qltest::ProcessResult UploadThroughSlowLink(
    const std::function<qltest::ProcessResult(const qltest::QLHostSession&, const std::string&)>& run) {
    qltest::QlServerInstance server;
    if (!server.Start()) return {"", "the test server did not start", -1, false};
    const std::string url = server.Url("");
    qltest::ThrottledRelay slowLink(std::stoi(url.substr(url.rfind(':') + 1)), 64 << 10, std::chrono::milliseconds(50));
    if (!slowLink.Listening()) return {"", "the slow link did not start", -1, false};
    qltest::QLHostSession host("qlhost-progress");
    host.LogIn(server);
    const fs::path pdf = host.Root() / "Rate.pdf";
    qltest::WriteText(pdf, "%PDF-1.4\n" + std::string(4000000, 'x') + "\n%%EOF\n");
    return run(host, "prefs set ServerURL " + slowLink.Url() + "\nupload http " + pdf.string() + " project=101\n");
}

// In a script, `upload` prints one line per ten percent with the bytes sent,
// the rate and the time left once they are known; once every byte is sent,
// that it waits for the server's answer (no rate, which would only fall).
TEST(QLHostSendControlTest, UploadProgressLinesCarryBytesRateAndTimeLeft) {
    const qltest::ProcessResult r = UploadThroughSlowLink(
        [](const qltest::QLHostSession& host, const std::string& script) { return host.Run(script); });
    EXPECT_EQ(r.status, 0) << r.err;
    int withRate = 0;
    const std::regex line(
        R"(progress: ([0-9]+) %(  ([0-9.]+) (B|KB|MB) of 4\.0 MB(  [0-9.]+ (B|KB|MB)/s(  [0-9]+:[0-9]{2} left)?|  waiting for the server's answer)?)?)");
    for (const std::string& l : qltest::Lines(r.out)) {
        if (l.rfind("progress: ", 0) != 0) continue;
        std::smatch m;
        EXPECT_TRUE(std::regex_match(l, m, line)) << l;
        if (m[7].matched) ++withRate;
    }
    EXPECT_GE(withRate, 2) << r.out;
    EXPECT_TRUE(HasLine(r.out, "progress: 100 %  4.0 MB of 4.0 MB  waiting for the server's answer")) << r.out;
    EXPECT_TRUE(HasLine(r.out, "upload: ok")) << r.out;
}

// On a terminal, `upload` draws one line in place instead: each drawing
// after a carriage return, with the bar, the bytes, the rate and the time
// left, the line ended once the upload has ended, and no script lines.
TEST(QLHostSendControlTest, UploadProgressOnATerminalIsOneLineRedrawnInPlace) {
    const qltest::ProcessResult r = UploadThroughSlowLink(
        [](const qltest::QLHostSession& host, const std::string& script) { return host.RunOnTerminal(script); });
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("progress: "), std::string::npos) << "no script lines:\n" << r.out;
    const size_t first = r.out.find('\r');
    ASSERT_NE(first, std::string::npos) << r.out;
    EXPECT_TRUE(first == 0 || r.out[first - 1] == '\n') << "the bar starts a line of its own:\n" << r.out;
    const size_t end = r.out.find('\n', first);
    ASSERT_NE(end, std::string::npos) << "the bar's line is ended:\n" << r.out;
    EXPECT_EQ(r.out.substr(end + 1), "upload: ok\n");

    const std::regex drawing(
        R"(upload: \[(#*) *\] ([0-9]+) %(  [0-9.]+ (B|KB|MB) of 4\.0 MB(  [0-9.]+ (B|KB|MB)/s(  [0-9]+:[0-9]{2} left)?|  waiting for the server's answer)?)? *)");
    std::string last;
    const std::string line = r.out.substr(first + 1, end - first - 1);
    int drawings = 0, withTimeLeft = 0, percent = -1;
    for (size_t at = 0; at <= line.size();) {
        const size_t next = std::min(line.find('\r', at), line.size());
        const std::string text = line.substr(at, next - at);
        at = next + 1;
        ++drawings;
        std::smatch m;
        ASSERT_TRUE(std::regex_match(text, m, drawing)) << "drawing " << drawings << ": " << text;
        const int shown = std::stoi(m[2].str());
        EXPECT_GE(shown, percent) << text;
        EXPECT_EQ(static_cast<int>(m[1].length()), shown * 20 / 100) << "the bar's share: " << text;
        percent = shown;
        last = text;
        if (m[7].matched) ++withTimeLeft;
    }
    EXPECT_GE(drawings, 5) << line;
    EXPECT_GE(withTimeLeft, 2) << line;
    EXPECT_EQ(percent, 100) << "the last drawing shows the whole file sent";
    EXPECT_NE(last.find("4.0 MB of 4.0 MB  waiting for the server's answer"), std::string::npos) << last;
}

}  // namespace
