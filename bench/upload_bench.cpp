// Upload benchmark: the plug-in's HTTP and FTP uploads of one large file on
// loopback against the curl command-line tool sending the same file to the
// same server in the same run, and the uploading process's memory.
//
//   upload_bench --file PATH [--http URL] [--ftp URL --ftp-dir DIR] [--rounds N] [--curl PATH]
//
// --http is a server base address (the upload goes to URL/indd_filetransfer.asp
// with made-up details); --ftp is a folder address ending in "/" that accepts
// anonymous uploads, and --ftp-dir the local folder it stores into (each
// uploaded file is checked and deleted there). bench/upload_bench.sh starts
// suitable servers (nginx, vsftpd) and runs this program.
//
// Requirements checked: throughput of the plug-in at least 0.8 times curl's
// (best of the rounds each), and the peak resident size while uploading at
// most 64 MiB above the idle size. Exit status 0 when all hold.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "quillonui/net/QLConnection.h"
#include "quillonui/common/QLGlobals.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kRequiredRatio = 0.8;
constexpr double kAllowedGrowthMiB = 64.0;

struct Options {
    fs::path file;
    std::string httpUrl;
    std::string ftpUrl;
    fs::path ftpDir;
    int rounds = 3;
    std::string curl = "/usr/bin/curl";
};

// A value of /proc/self/status in KiB ("VmRSS", "VmHWM").
long StatusKiB(const std::string& name) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(name + ":", 0) == 0) return std::strtol(line.c_str() + name.size() + 1, nullptr, 10);
    return -1;
}

// Lets VmHWM start again from the current resident size.
bool ResetPeak() {
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
    return static_cast<bool>(out.flush());
}

// Runs a program and answers whether it ended with status 0.
bool Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Seconds taken by `upload`, or a negative number when it failed.
double Time(const std::function<bool()>& upload) {
    const auto start = Clock::now();
    const bool ok = upload();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return ok ? seconds : -1.0;
}

const std::string kQuery = "/indd_filetransfer.asp?username=bench&password=bench&project_id=1&status_id=1&item_numbers=1";

bool PluginHttp(const Options& o) {
    g_QLDetailsVector = {"bench", "bench", "1", "1", "1", "", ""};
    g_UploadPercent = 0;
    g_UploadError = false;
    QLConnection connection;
    return connection.UploadPDFToServer(o.file.string(), o.httpUrl) != 0 && g_UploadPercent.load() == 100;
}

bool CurlHttp(const Options& o) {
    // The tool takes only a content type with a "/"; the form differs from
    // the plug-in's by those few bytes.
    return Run({o.curl, "-sS", "-f", "-o", "/dev/null", "-F", "file=@" + o.file.string() + ";type=application/pdf",
                o.httpUrl + kQuery});
}

// The FTP upload stored the whole file under `name`; the copy is removed.
bool StoredWhole(const Options& o, const std::string& name) {
    std::error_code error;
    const fs::path stored = o.ftpDir / name;
    const auto storedSize = fs::file_size(stored, error);
    const bool whole = !error && storedSize == fs::file_size(o.file);
    fs::remove(stored, error);
    return whole;
}

bool PluginFtp(const Options& o) {
    g_FTPDetailsVector = {o.ftpUrl + "plugin.bin", o.file.string(), "", ""};
    g_FTPAuthentication = 0;
    g_FTPUploadError = 0;
    g_FTPRetry = false;
    g_UploadPercent = 0;
    QLConnection connection;
    const bool uploaded = connection.UploadPDFToFTPServer() != 0;
    return StoredWhole(o, "plugin.bin") && uploaded;
}

bool CurlFtp(const Options& o) {
    const bool uploaded = Run({o.curl, "-sS", "-T", o.file.string(), o.ftpUrl + "curl.bin"});
    return StoredWhole(o, "curl.bin") && uploaded;
}

struct Result {
    double curlBest = 0;    // MB/s
    double pluginBest = 0;  // MB/s
    bool failed = false;
};

Result Compare(const Options& o, const char* what, bool (*curl)(const Options&), bool (*plugin)(const Options&)) {
    const double megabytes = static_cast<double>(fs::file_size(o.file)) / 1e6;
    Result r;
    for (int round = 0; round < o.rounds && !r.failed; ++round) {
        // Alternate who goes first, so that neither always meets a warm server.
        for (int turn = 0; turn < 2; ++turn) {
            const bool curlTurn = (turn == 0) == (round % 2 == 0);
            const double seconds = curlTurn ? Time([&] { return curl(o); }) : Time([&] { return plugin(o); });
            if (seconds < 0) {
                std::cerr << what << ": the " << (curlTurn ? "curl" : "plug-in") << " upload failed\n";
                r.failed = true;
                break;
            }
            double& best = curlTurn ? r.curlBest : r.pluginBest;
            best = std::max(best, megabytes / seconds);
        }
    }
    return r;
}

bool Report(const char* what, const Result& r) {
    if (r.failed) return false;
    const double ratio = r.pluginBest / r.curlBest;
    const bool ok = ratio >= kRequiredRatio;
    std::printf("%-4s curl %8.1f MB/s   plug-in %8.1f MB/s   ratio %.2f (required >= %.2f)  %s\n", what, r.curlBest,
                r.pluginBest, ratio, kRequiredRatio, ok ? "ok" : "FAILED");
    return ok;
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        if (arg == "--file") o.file = value;
        else if (arg == "--http") o.httpUrl = value;
        else if (arg == "--ftp") o.ftpUrl = value;
        else if (arg == "--ftp-dir") o.ftpDir = value;
        else if (arg == "--rounds") o.rounds = std::max(1, std::atoi(value.c_str()));
        else if (arg == "--curl") o.curl = value;
        else return false;
    }
    return !o.file.empty() && (!o.httpUrl.empty() || (!o.ftpUrl.empty() && !o.ftpDir.empty()));
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::cerr << "usage: upload_bench --file PATH [--http URL] [--ftp URL --ftp-dir DIR] [--rounds N] "
                     "[--curl PATH]\n";
        return 2;
    }
    std::error_code error;
    const auto size = fs::file_size(o.file, error);
    if (error) {
        std::cerr << "cannot read the size of " << o.file << "\n";
        return 2;
    }

    QLConnection::GlobalInit();
    { QLConnection warmUp; }
    const double idleMiB = static_cast<double>(StatusKiB("VmRSS")) / 1024.0;
    const bool peakReset = ResetPeak();

    std::printf("Uploading %.1f MiB (%s), best of %d rounds each\n", static_cast<double>(size) / (1 << 20),
                o.file.c_str(), o.rounds);
    bool ok = true;
    if (!o.httpUrl.empty()) ok = Report("HTTP", Compare(o, "HTTP", CurlHttp, PluginHttp)) && ok;
    if (!o.ftpUrl.empty()) ok = Report("FTP", Compare(o, "FTP", CurlFtp, PluginFtp)) && ok;

    const double peakMiB = static_cast<double>(StatusKiB("VmHWM")) / 1024.0;
    const double growth = peakMiB - idleMiB;
    const bool memoryOk = growth <= kAllowedGrowthMiB;
    std::printf("Memory: idle %.1f MiB, peak while uploading %.1f MiB%s, growth %.1f MiB (allowed <= %.0f)  %s\n",
                idleMiB, peakMiB, peakReset ? "" : " (peak since start: clear_refs not writable)", growth,
                kAllowedGrowthMiB, memoryOk ? "ok" : "FAILED");
    return ok && memoryOk ? 0 : 1;
}
