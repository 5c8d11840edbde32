// Projects download benchmark: QLConnection::GetProjectsData of a projects
// document of 100,000 projects (download into temp.xml, parse with the
// reader's settings, judge the reply and replace the cached projects.xml)
// against the same download by the curl command-line tool plus a bare parse
// of the file with the XML parser's default settings. Both download from the
// same small HTTP server in this program, on loopback.
//   - GetProjectsData at most 1.5x the time of curl plus the bare parse.
// Each side runs several times after one warm-up run; the medians count.
// Run by hand: build/bench/projects_download_bench [RUNS]
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <xercesc/dom/DOM.hpp>

#include "bench/BenchSupport.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/net/QLConnection.h"
#include "quillonui/xml/QLXercesInit.h"

// Declared for posix_spawn in CurlDownload, so the curl child gets this process's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kProjects = 100000;
// MakeDocument writes kGroups / 20 = 100 top-level groups, each with 19 subgroups, so group ids
// run from 1 to 2000.
constexpr int kGroups = 2000;
// The statuscodes section defines ids 1 to 12, and each project's statuscodes list draws from the
// same range.
constexpr int kStatusCodes = 12;
constexpr double kAllowedRatio = 1.5;

// A projects reply carrying a complete document: status codes, two levels of
// groups and the projects, each with status codes and page ranges.
std::string MakeDocument() {
    // A fixed seed, so each run of the program builds its document from the same sequence of
    // calls.
    qlbench::Random rnd(7);
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<quillon authenticated=\"1\" type=\"QUILLON_UPDATE\" create_projects=\"1\" "
           "filename=\"$project_code$_$page_number$\">\n <projectgroups>\n";
    for (int top = 1; top <= kGroups / 20; ++top) {
        out << "  <projectgroup id=\"" << top << "\" name=\"Group " << top << "\">\n   <projectgroups>\n";
        for (int g = 0; g < 19; ++g) {
            // Subgroup ids follow the 100 top-level ids: top 1 with g 0 gives 100 + 0 + 0 + 1 =
            // 101, and top 100 with g 18 gives 100 + 1881 + 19 = 2000, so no id repeats.
            const int id = kGroups / 20 + (top - 1) * 19 + g + 1;
            out << "    <projectgroup id=\"" << id << "\" name=\"Subgroup " << id << "\"/>\n";
        }
        out << "   </projectgroups>\n  </projectgroup>\n";
    }
    out << " </projectgroups>\n <projects>\n";
    for (int p = 1; p <= kProjects; ++p) {
        // The product is taken in 64 bits: at p = 100000 it is about 2.65e14, which is past 32
        // bits, and the remainder keeps names below 1000003.
        out << "  <project name=\"Project " << (static_cast<uint64_t>(p) * 2654435761u) % 1000003 << "\" id=\""
            << 100000 + p << "\" filename_text=\"PRJ" << p << "\" statuscodes=\"";
        const int codes = 2 + rnd.Below(3);
        for (int c = 0; c < codes; ++c) out << (c ? "," : "") << 1 + rnd.Below(kStatusCodes);
        out << "\" project_group_id=\"" << 1 + rnd.Below(kGroups) << "\">\n   <pages><page pagefrom=\"1\" pageto=\""
            << 1 + rnd.Below(16) << "\"/></pages>\n  </project>\n";
    }
    out << " </projects>\n <statuscodes>\n";
    for (int c = 1; c <= kStatusCodes; ++c)
        out << "  <statuscode id=\"" << c << "\" name=\"Status " << c << "\" description=\"Proofing status " << c
            << "\" bgcolor=\"16777215\" textcolor=\"0\"/>\n";
    out << " </statuscodes>\n</quillon>\n";
    return out.str();
}

// Answers every request on 127.0.0.1 with the document, one request per
// connection.
class DocumentServer {
public:
    explicit DocumentServer(const std::string& body) {
        // The reply is built once. Content-Length and Connection: close let each client read
        // exactly the body, and the server closes after one reply.
        reply_ = "HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=UTF-8\r\nContent-Length: " +
                 std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        // SOCK_CLOEXEC keeps the listening socket out of the curl children spawned later.
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The zeroed port asks the kernel for a free one, and getsockname reads it back into
        // address. Any failure ends the program.
        socklen_t length = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0 || ::listen(fd_, 8) != 0) {
            std::fprintf(stderr, "cannot listen on 127.0.0.1\n");
            std::exit(1);
        }
        port_ = ntohs(address.sin_port);
        // The thread starts last, because Serve reads reply_ and fd_.
        thread_ = std::thread([this] { Serve(); });
    }
    // Serve sees stop_ within one 50 ms poll timeout. The socket is closed only after the join, so
    // Serve never polls a closed descriptor.
    ~DocumentServer() {
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    // Clients are served one at a time. The request is read only up to the blank line ending its
    // headers, and its path is ignored, so any URL gets the document.
    void Serve() {
        while (!stop_) {
            pollfd waiting{fd_, POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0) continue;
            const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            std::string head;
            char buffer[4096];
            // If the client closes or fails before the headers end, the loop stops and the reply
            // is still attempted.
            while (head.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                head.append(buffer, static_cast<size_t>(n));
            }
            for (size_t sent = 0; sent < reply_.size();) {
                // MSG_NOSIGNAL turns a write to a client that has hung up into an error instead of
                // a SIGPIPE that would end the benchmark.
                const ssize_t n = ::send(client, reply_.data() + sent, reply_.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
            ::close(client);
        }
    }

    std::string reply_;
    int fd_ = -1;
    int port_ = 0;
    // Written by the destructor on the main thread and read by the server thread.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A parse with the parser's default settings.
void BareParse(const std::string& path) {
    xercesc::DOMImplementation* impl = xercesc::DOMImplementationRegistry::getDOMImplementation(u"LS");
    // DOMLSParser objects are given back with release, not delete, hence the custom deleter. The
    // parsed document belongs to the parser and goes with it.
    std::unique_ptr<xercesc::DOMLSParser, void (*)(xercesc::DOMLSParser*)> parser(
        impl->createLSParser(xercesc::DOMImplementationLS::MODE_SYNCHRONOUS, nullptr),
        [](xercesc::DOMLSParser* p) { p->release(); });
    // The path is widened byte by byte into the UTF-16 string that parseURI takes.
    const std::u16string uri(path.begin(), path.end());
    // A failed parse is only reported. The run is still timed.
    if (!parser->parseURI(uri.c_str())) std::fprintf(stderr, "bare parse of %s failed\n", path.c_str());
}

// The curl command-line tool downloading `url` into `path`.
void CurlDownload(const std::string& url, const std::string& path) {
    // -f makes curl exit non-zero on an HTTP error status, and -s silences progress output.
    std::vector<std::string> words{
        "/usr/bin/curl", "-s", "-f", "-o", path, url + "/indd_xml.asp?username=u&password=p"};
    std::vector<char*> argv;
    // argv points into the strings in words, so words must outlive the spawn.
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "cannot run /usr/bin/curl\n");
        std::exit(1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A signal or a non-zero exit stops the benchmark, so only complete downloads are timed.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "curl failed\n");
        std::exit(1);
    }
}

double Seconds(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    // With no argument there are 5 runs. A non-numeric argument makes atoi return 0, which is
    // raised to 1.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // mkdtemp replaces the XXXXXX in place, and pattern then names the created folder.
    char pattern[] = "/tmp/qlbench-download-XXXXXX";
    if (!::mkdtemp(pattern)) return 1;
    const fs::path dir = pattern;
    // The plug-in folder of this run: the host's data folder points here.
    ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    QLConnection::GlobalInit();
    // Both are set up before the first download and parse. BareParse does no set-up of its own.
    QLXercesInit::EnsureInitialized();

    const std::string document = MakeDocument();
    DocumentServer server(document);
    const std::string curlFile = (dir / "curl.xml").string();
    // Where GetProjectsData's result is expected, under the XDG_DATA_HOME set above.
    const fs::path cached = dir / "data" / "Quillon" / "projects.xml";

    // One empty PMString shared by the string arguments that get no value.
    const PMString none;
    const auto plugIn = [&] {
        int16 authenticated = 0;
        QLConnection connection;
        g_ForceRefresh = kTrue;
        // A false result ends the program, so every timed plug-in run is one that replaced the
        // cached file.
        if (!connection.GetProjectsData(PMString("u"), PMString("p"), PMString(server.Url()), authenticated, 0, none, 0,
                                        0, none, none)) {
            std::fprintf(stderr, "GetProjectsData did not replace the cached document\n");
            std::exit(1);
        }
    };
    const auto baseline = [&] {
        CurlDownload(server.Url(), curlFile);
        BareParse(curlFile);
    };

    // One warm-up run per side. It also produces the two files checked next.
    plugIn();
    baseline();
    // Only sizes are compared. A transfer cut short leaves a file smaller than document.size().
    if (fs::file_size(cached) != document.size() || fs::file_size(curlFile) != document.size()) {
        std::fprintf(stderr, "the downloads differ from the document\n");
        return 1;
    }
    std::vector<double> plugInTimes, baselineTimes;
    // The sides alternate within each run, so drift in machine load falls on both.
    for (int i = 0; i < runs; ++i) {
        plugInTimes.push_back(Seconds(plugIn));
        baselineTimes.push_back(Seconds(baseline));
    }
    const double ours = qlbench::Median(plugInTimes), theirs = qlbench::Median(baselineTimes);
    // For example, 300 ms against 250 ms gives 1.20, which is within 1.5 and reports PASS.
    const double ratio = ours / theirs;
    std::printf("projects document: %d projects, %.1f MB, %d runs (medians)\n", kProjects,
                static_cast<double>(document.size()) / 1e6, runs);
    std::printf("  GetProjectsData          %8.1f ms\n", ours * 1000);
    std::printf("  curl + bare parse        %8.1f ms\n", theirs * 1000);
    std::printf("  ratio %.2f (at most %.2f): %s\n", ratio, kAllowedRatio, ratio <= kAllowedRatio ? "PASS" : "FAIL");
    // The error_code overload keeps a failed removal from throwing. The exit status depends only
    // on the ratio.
    std::error_code ec;
    fs::remove_all(dir, ec);
    return ratio <= kAllowedRatio ? 0 : 1;
}
