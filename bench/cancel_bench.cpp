// Cancel benchmark: the time from the designer's cancel (the upload
// worker's Cancel, as the Cancel Upload action calls it) to the end of the
// worker, for an HTTP upload through a slow link to the test server and an
// FTP upload to the test FTP server reading slowly. The bare operation it
// rests on is libcurl's progress callback: a plain libcurl transfer of the
// same file to the same place, aborted by its progress callback once a flag
// is set, measured from the flag to the end of the transfer. Runs alternate
// (plug-in HTTP, plug-in FTP, bare HTTP, bare FTP, ...) and the medians
// count. Prints each median and worst case, the medians' ratios to the 1 s
// the designer may wait and to the bare abort, and the longest gap between
// two progress callbacks seen in the bare transfers (the bare transfer waits
// in libcurl's own poll, where a stop is seen only at the next callback; the
// plug-in's transfers also look for it between short waits of their own).
//
// Requirement checked: the plug-in's median under 1 s for both transfers.
// Exit status 0 when it holds.
//
//   cancel_bench [--runs N] [--wait MS]
//
// --wait is how long each upload runs before the cancel (the default 400 ms;
// each run adds a varying part of a second, so that the cancel meets the
// transfer at different points).
#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchSupport.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/net/QLConnection.h"
#include "quillonui/send/QLUploadWorker.h"
#include "tests/support/FtpServer.h"
#include "tests/support/QlServerInstance.h"
#include "tests/support/TempDir.h"
#include "tests/support/ThrottledRelay.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kTargetSeconds = 1.0;
// Large enough that no upload ends before its cancel at these rates.
constexpr std::size_t kFileBytes = 32u << 20;
// The slow links: the relay moves 64 KB every 50 ms; the FTP server reads
// 256 KB a second.
constexpr std::size_t kRelayBytesPerTick = 64u << 10;
constexpr auto kRelayTick = std::chrono::milliseconds(50);
constexpr int kFtpReadLimit = 256 << 10;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

struct Places {
    fs::path pdf;
    std::string httpBase;  // the relay in front of the server
    std::string ftpBase;   // "ftp://127.0.0.1:PORT"
};

// One plug-in upload on the worker, cancelled after `wait`; the seconds
// from the cancel to the worker's end, negative when the upload was not
// running at the cancel.
double PluginCancel(const std::function<void()>& upload, std::chrono::milliseconds wait) {
    if (!QLUploadWorker::Start(upload)) return -1;
    std::this_thread::sleep_for(wait);
    const auto start = Clock::now();
    const bool running = QLUploadWorker::Cancel();
    QLUploadWorker::Join();
    const double seconds = Seconds(Clock::now() - start);
    return running && g_UploadCancelled.load() ? seconds : -1;
}

double PluginHttp(const Places& p, std::chrono::milliseconds wait) {
    g_QLDetailsVector = {"designer", "proof123", "201", "2", "1-64", "", ""};
    g_UseProxy = 0;
    return PluginCancel(
        [&p] {
            QLConnection connection;
            connection.UploadPDFToServer(p.pdf.string(), p.httpBase);
        },
        wait);
}

double PluginFtp(const Places& p, std::chrono::milliseconds wait, int run) {
    g_FTPDetailsVector = {p.ftpBase + "/plugin-" + std::to_string(run) + ".pdf", p.pdf.string(), "", ""};
    g_FTPAuthentication = 0;
    return PluginCancel(
        [] {
            QLConnection connection;
            connection.UploadPDFToFTPServer();
        },
        wait);
}

// The bare transfer's progress callback: notes the longest gap between two
// calls, and aborts once the flag is set.
struct Bare {
    std::atomic<bool> abort{false};
    Clock::time_point last{};
    Clock::duration longestGap{};
};

int BareProgress(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* bare = static_cast<Bare*>(data);
    const auto now = Clock::now();
    if (bare->last != Clock::time_point{} && now - bare->last > bare->longestGap) bare->longestGap = now - bare->last;
    bare->last = now;
    return bare->abort.load() ? 1 : 0;
}

struct CurlFreer {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
    void operator()(std::FILE* file) const { std::fclose(file); }
};

size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

// A plain libcurl transfer set up by `setUp` on its own thread, aborted
// after `wait`; the seconds from the abort to its end (negative when it
// ended otherwise), and the longest callback gap in `gap`.
double BareCancel(const std::function<void(CURL*)>& setUp, std::chrono::milliseconds wait, Clock::duration& gap) {
    std::unique_ptr<CURL, CurlFreer> handle(curl_easy_init());
    if (!handle) return -1;
    Bare bare;
    setUp(handle.get());
    curl_easy_setopt(handle.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle.get(), CURLOPT_XFERINFOFUNCTION, BareProgress);
    curl_easy_setopt(handle.get(), CURLOPT_XFERINFODATA, &bare);
    curl_easy_setopt(handle.get(), CURLOPT_WRITEFUNCTION, Discard);
    curl_easy_setopt(handle.get(), CURLOPT_PROXY, "");
    std::atomic<CURLcode> result{CURLE_OK};
    std::thread transfer([&] { result = curl_easy_perform(handle.get()); });
    std::this_thread::sleep_for(wait);
    const auto start = Clock::now();
    bare.abort = true;
    transfer.join();
    const double seconds = Seconds(Clock::now() - start);
    gap = bare.longestGap;
    return result.load() == CURLE_ABORTED_BY_CALLBACK ? seconds : -1;
}

double BareHttp(const Places& p, std::chrono::milliseconds wait, Clock::duration& gap) {
    std::unique_ptr<curl_mime, CurlFreer> form;
    const std::string url = p.httpBase +
                            "/indd_filetransfer.asp?username=designer&password=proof123&project_id=201&status_id=2"
                            "&item_numbers=1-64";
    return BareCancel(
        [&](CURL* handle) {
            form.reset(curl_mime_init(handle));
            curl_mimepart* part = curl_mime_addpart(form.get());
            curl_mime_name(part, "file");
            curl_mime_filedata(part, p.pdf.c_str());
            curl_mime_type(part, "pdf");
            curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
            curl_easy_setopt(handle, CURLOPT_MIMEPOST, form.get());
        },
        wait, gap);
}

double BareFtp(const Places& p, std::chrono::milliseconds wait, int run, Clock::duration& gap) {
    std::unique_ptr<std::FILE, CurlFreer> file(std::fopen(p.pdf.c_str(), "rb"));
    if (!file) return -1;
    const std::string url = p.ftpBase + "/bare-" + std::to_string(run) + ".pdf";
    return BareCancel(
        [&](CURL* handle) {
            curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
            curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
            curl_easy_setopt(handle, CURLOPT_READDATA, file.get());
            curl_easy_setopt(handle, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(kFileBytes));
        },
        wait, gap);
}

void Report(const char* what, const std::vector<double>& plugin, const std::vector<double>& bare, double longestGap) {
    const double p = qlbench::Median(plugin), b = qlbench::Median(bare);
    const double pw = *std::max_element(plugin.begin(), plugin.end());
    const double bw = *std::max_element(bare.begin(), bare.end());
    std::printf("  %-5s %9.1f ms %9.1f ms %9.1f ms %9.1f ms %9.2fx %9.2fx %13.1f ms\n", what, p * 1e3, pw * 1e3,
                b * 1e3, bw * 1e3, p / kTargetSeconds, b > 0 ? p / b : 0.0, longestGap * 1e3);
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 7;
    int waitMs = 400;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--wait") && i + 1 < argc) {
            waitMs = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: cancel_bench [--runs N] [--wait MS]\n");
            return 2;
        }
    }
    if (runs < 1 || waitMs < 0) {
        std::fprintf(stderr, "cancel_bench: --runs must be at least 1 and --wait not negative\n");
        return 2;
    }

    qltest::TempDir folder("qlcancel-bench");
    Places places;
    places.pdf = folder.Path() / "Large.pdf";
    {
        // Random content, so that nothing on the way can compress it.
        qlbench::Random random(22);
        std::string bytes(kFileBytes, '\0');
        for (char& c : bytes) c = static_cast<char>(random.Next() >> 24);
        std::ofstream(places.pdf, std::ios::binary) << bytes;
    }
    qltest::QlServerInstance server;
    if (!server.Start()) {
        std::fprintf(stderr, "cancel_bench: the test server did not start\n");
        return 1;
    }
    const std::string url = server.Url("");
    qltest::ThrottledRelay relay(std::stoi(url.substr(url.rfind(':') + 1)), kRelayBytesPerTick, kRelayTick);
    qltest::FtpServer ftp({"--anonymous", "elradfmwMT", "--read-limit", std::to_string(kFtpReadLimit)});
    if (!relay.Listening() || !ftp.Start()) {
        std::fprintf(stderr, "cancel_bench: the slow link or the FTP server did not start\n");
        return 1;
    }
    places.httpBase = relay.Url();
    places.ftpBase = ftp.BaseUrl();

    QLConnection::GlobalInit();
    std::vector<double> pluginHttp, pluginFtp, bareHttp, bareFtp;
    Clock::duration httpGap{}, ftpGap{};
    bool ok = true;
    for (int r = 0; r < runs; ++r) {
        // A varying part of a second, so that cancels meet the transfers at
        // different points of their progress.
        const std::chrono::milliseconds wait(waitMs + (r * 137) % 500);
        Clock::duration gap{};
        const double http = PluginHttp(places, wait);
        const double ftpPlugin = PluginFtp(places, wait, r);
        const double httpBare = BareHttp(places, wait, gap);
        httpGap = std::max(httpGap, gap);
        const double ftpBare = BareFtp(places, wait, r, gap);
        ftpGap = std::max(ftpGap, gap);
        if (http < 0 || ftpPlugin < 0 || httpBare < 0 || ftpBare < 0) {
            std::fprintf(stderr, "cancel_bench: run %d: an upload was not running at its cancel\n", r + 1);
            ok = false;
            continue;
        }
        pluginHttp.push_back(http);
        pluginFtp.push_back(ftpPlugin);
        bareHttp.push_back(httpBare);
        bareFtp.push_back(ftpBare);
    }
    if (pluginHttp.empty()) return 1;

    std::printf("Cancel to end of upload (medians of %zu alternating runs, %.0f MiB file)\n", pluginHttp.size(),
                static_cast<double>(kFileBytes) / (1 << 20));
    std::printf("  %-5s %12s %12s %12s %12s %10s %10s %16s\n", "", "plug-in", "worst", "bare abort", "worst",
                "to 1 s", "to bare", "callback gap");
    Report("HTTP", pluginHttp, bareHttp, Seconds(httpGap));
    Report("FTP", pluginFtp, bareFtp, Seconds(ftpGap));
    const bool fast = qlbench::Median(pluginHttp) < kTargetSeconds && qlbench::Median(pluginFtp) < kTargetSeconds;
    std::printf("%s\n", fast ? "PASS: a cancel ends the upload within 1 s" : "FAIL: a cancel takes 1 s or more");
    return ok && fast ? 0 : 1;
}
