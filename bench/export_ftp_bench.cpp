// The PDF export and the FTP upload against the bare operations they are
// built on, as ratios, in one run:
//   - export: the host's PDF export of a document of N pages (the default
//     preset, every page, as a folder send exports it) against a bare cairo
//     program that writes the same pages with the same text, at 500 and 2,000
//     pages, and the export's cost of each page added from 500 to 2,000 pages
//     and from 2,000 to 3,500 (the later over the earlier is 1 when the
//     export is linear). Measured in instructions (callgrind, each size
//     once, collecting only inside the measured call) and in CPU time (the
//     median of alternating runs in this process, after a warm-up of each);
//   - ftp: the plug-in's FTP upload of one file (1 GiB by default) into
//     vsftpd on loopback against `curl -T` uploading the same file to the
//     same server, alternating, medians of wall-clock and CPU time; with
//     them the host program's `upload ftp` (the plug-in's upload on its
//     worker thread, with the program's start and end) when it is built, and
//     the same three for a file of 1 KiB (what each costs before and after
//     the data). The benchmark starts its own vsftpd on a free loopback port
//     with a configuration of its own in a temporary folder (anonymous
//     uploads into a folder there) and stops it at the end. vsftpd needs
//     root: without root, vsftpd or curl it says so and skips this figure.
// The files live in a temporary folder (in /dev/shm when there is room, so
// that the disk is not what is measured) that is removed at the end.
//
//   export_ftp_bench [export] [ftp] [--runs N] [--no-callgrind] [--ftp-size BYTES]
//                    [--curl PATH] [--vsftpd PATH] [--qlhost PATH]
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cairo-pdf.h>
#include <cairo.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchHost.h"
#include "bench/BenchSupport.h"
#include "host/app/HostServices.h"
#include "host/sdk/IDFile.h"
#include "host/sdk/IPDFExportPresetList.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/net/QLConnection.h"
#include "tests/support/LoopbackPorts.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kDocumentName = "Bench.indd";
constexpr int kSmall = 500, kLarge = 2000, kLarger = 3500;

struct Options {
    bool exportPart = false;
    bool ftpPart = false;
    int runs = 7;
    bool callgrind = true;
    long long ftpSize = 1LL << 30;
    std::string curl = "/usr/bin/curl";
    std::string vsftpd = "/usr/sbin/vsftpd";
    std::string qlhost = std::string(QL_BIN_DIR) + "/qlhost";
};

// A folder of its own for the benchmark's files, in /dev/shm when it has
// `room` bytes free; removed when the object goes.
class WorkFolder {
public:
    explicit WorkFolder(long long room) {
        std::string base = "/tmp";
        struct statvfs info {};
        if (::statvfs("/dev/shm", &info) == 0 &&
            static_cast<long long>(info.f_bavail) * static_cast<long long>(info.f_frsize) > room)
            base = "/dev/shm";
        std::string pattern = base + "/ql-export-ftp-bench.XXXXXX";
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~WorkFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

double CpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double Seconds(const rusage& usage) {
    auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return s(usage.ru_utime) + s(usage.ru_stime);
}

// --- The export and the bare cairo program -------------------------------

// The host's export of every page of `doc` with the default preset, as a
// folder send makes it. Not inlined: callgrind collects inside it alone.
[[gnu::noinline]] bool MeasuredExport(const UIDRef& doc, const std::string& path) {
    std::string message;
    const bool ok =
        HostServices::ExportPDF(doc, PMString(IPDFExportPresetList::kDefaultPresetName), IDFile(path), message);
    if (!ok) std::fprintf(stderr, "export failed: %s\n", message.c_str());
    return ok;
}

void BareText(cairo_t* cr, const std::string& text, double centerX, double baselineY, double size, double maxWidth) {
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    if (ext.x_advance > maxWidth && ext.x_advance > 0) {
        size *= maxWidth / ext.x_advance;
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, text.c_str(), &ext);
    }
    cairo_move_to(cr, centerX - ext.x_advance / 2, baselineY);
    cairo_show_text(cr, text.c_str());
}

// A bare cairo program writing what the export writes for a document of
// `pages` pages: A4 pages with their edge and margin frame, the document's
// name, the page's name and its position, one font for the file, the same
// PDF version, title and fallback resolution.
[[gnu::noinline]] bool MeasuredBareCairo(int pages, const std::string& path) {
    constexpr double w = 595, h = 842, margin = 36;
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), w, h);
    cairo_pdf_surface_restrict_to_version(surface, CAIRO_PDF_VERSION_1_5);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, kDocumentName);
    cairo_surface_set_fallback_resolution(surface, 300, 300);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    for (int page = 1; page <= pages; ++page) {
        cairo_pdf_surface_set_size(surface, w, h);
        cairo_set_line_width(cr, 1);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
        cairo_rectangle(cr, margin, margin, w - 2 * margin, h - 2 * margin);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        BareText(cr, kDocumentName, w / 2, margin + 30, 14, w - 2 * margin - 24);
        BareText(cr, std::to_string(page), w / 2, h / 2 + 30, 96, w - 2 * margin - 24);
        BareText(cr, "page " + std::to_string(page) + " of " + std::to_string(pages), w / 2, h - margin - 24, 14,
                 w - 2 * margin - 24);
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!ok) std::fprintf(stderr, "the bare cairo program could not write %s\n", path.c_str());
    return ok;
}

// The documents of the sizes measured, made once in a host of their own.
class ExportDocuments {
public:
    explicit ExportDocuments(const fs::path& folder)
        : host_(folder / "host", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quillon authenticated=\"1\"/>\n",
                false) {}
    UIDRef Of(int pages) {
        auto found = docs_.find(pages);
        if (found != docs_.end()) return found->second;
        DocumentManager::NewDocumentOptions options;
        options.name = PMString(kDocumentName);
        options.pageCount = pages;
        const UIDRef doc = host_.App().GetDocumentManager().New(options).doc;
        docs_.emplace(pages, doc);
        return doc;
    }

private:
    qlbench::BenchHost host_;
    std::map<int, UIDRef> docs_;
};

// A child run under callgrind: one measured call of `mode` ("export" or
// "bare") at `pages`, into `folder`.
int Child(const std::string& mode, int pages, const fs::path& folder) {
    const std::string path = (folder / (mode + "-" + std::to_string(pages) + ".pdf")).string();
    if (mode == "bare") return MeasuredBareCairo(pages, path) ? 0 : 1;
    ExportDocuments docs(folder);
    return MeasuredExport(docs.Of(pages), path) ? 0 : 1;
}

// The instructions callgrind counted inside the measured call of a child;
// nothing when it could not run.
std::optional<double> Instructions(const std::string& self, const std::string& mode, int pages,
                                   const fs::path& folder) {
    const fs::path out = folder / ("callgrind-" + mode + "-" + std::to_string(pages) + ".out");
    const std::string function = mode == "bare" ? "*MeasuredBareCairo*" : "*MeasuredExport*";
    const std::string line = "valgrind --tool=callgrind --collect-atstart=no --toggle-collect='" + function +
                             "' --callgrind-out-file=" + out.string() + " " + self + " --child " + mode + " " +
                             std::to_string(pages) + " " + folder.string() + " >/dev/null 2>&1";
    if (std::system(line.c_str()) != 0) return std::nullopt;
    std::ifstream in(out);
    std::optional<double> total;
    for (std::string text; std::getline(in, text);)
        if (text.rfind("totals:", 0) == 0 || text.rfind("summary:", 0) == 0)
            total = std::stod(text.substr(text.find(':') + 1));
    fs::remove(out);
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".pdf") fs::remove(entry.path());
    return total;
}

// Export and bare cairo figures at the three sizes, in one unit.
struct Figures {
    std::map<int, double> exportCost, bareCost;
};

void PrintFigures(const char* unit, double scale, const Figures& f) {
    for (int pages : {kSmall, kLarge})
        std::printf("  %5d pages: export %.4g, bare cairo %.4g %s: %.2fx\n", pages, f.exportCost.at(pages) * scale,
                    f.bareCost.at(pages) * scale, unit, f.exportCost.at(pages) / f.bareCost.at(pages));
    auto perPage = [](const std::map<int, double>& cost, int from, int to) {
        return (cost.at(to) - cost.at(from)) / (to - from);
    };
    const double exportEarly = perPage(f.exportCost, kSmall, kLarge),
                 exportLate = perPage(f.exportCost, kLarge, kLarger);
    const double bareEarly = perPage(f.bareCost, kSmall, kLarge), bareLate = perPage(f.bareCost, kLarge, kLarger);
    std::printf("  per page added, %d-%d pages: export %.4g, bare cairo %.4g %s: %.2fx\n", kSmall, kLarge,
                exportEarly * scale, bareEarly * scale, unit, exportEarly / bareEarly);
    std::printf("  per page added, %d-%d pages: export %.4g, bare cairo %.4g %s: %.2fx\n", kLarge, kLarger,
                exportLate * scale, bareLate * scale, unit, exportLate / bareLate);
    std::printf("  export's cost per page, %d-%d over %d-%d pages: %.2fx (bare cairo %.2fx)\n", kLarge, kLarger, kSmall,
                kLarge, exportLate / exportEarly, bareLate / bareEarly);
    std::fflush(stdout);
}

void ExportPart(const Options& o, const std::string& self) {
    WorkFolder work(1LL << 30);
    if (work.Path().empty()) {
        std::printf("PDF export: no temporary folder\n");
        return;
    }
    if (o.callgrind && std::system("valgrind --version >/dev/null 2>&1") == 0) {
        Figures f;
        bool ok = true;
        for (int pages : {kSmall, kLarge, kLarger}) {
            const auto exported = Instructions(self, "export", pages, work.Path());
            const auto bare = Instructions(self, "bare", pages, work.Path());
            if (!exported || !bare)
                ok = false;
            else {
                f.exportCost[pages] = *exported;
                f.bareCost[pages] = *bare;
            }
        }
        if (ok) {
            std::printf("PDF export against bare cairo, instructions (callgrind, inside the call):\n");
            PrintFigures("instructions", 1, f);
        } else {
            std::printf("PDF export against bare cairo: callgrind could not run it\n");
        }
    } else {
        std::printf("PDF export against bare cairo, instructions: skipped (%s)\n",
                    o.callgrind ? "valgrind is not installed" : "--no-callgrind");
    }

    ExportDocuments docs(work.Path());
    std::map<int, std::vector<double>> exportTimes, bareTimes;
    const std::string exportPath = (work.Path() / "export.pdf").string(),
                      barePath = (work.Path() / "bare.pdf").string();
    bool failed = !MeasuredExport(docs.Of(kSmall), exportPath) || !MeasuredBareCairo(kSmall, barePath);  // warm-up
    for (int run = 0; run < o.runs && !failed; ++run) {
        for (int pages : {kSmall, kLarge, kLarger}) {
            const UIDRef doc = docs.Of(pages);
            for (int turn = 0; turn < 2; ++turn) {
                const bool exportTurn = (turn == 0) == (run % 2 == 0);
                const double start = CpuSeconds();
                const bool ok = exportTurn ? MeasuredExport(doc, exportPath) : MeasuredBareCairo(pages, barePath);
                (exportTurn ? exportTimes : bareTimes)[pages].push_back(CpuSeconds() - start);
                failed = failed || !ok;
            }
        }
    }
    if (failed) {
        std::printf("PDF export against bare cairo, CPU time: a run failed\n");
        return;
    }
    Figures f;
    for (int pages : {kSmall, kLarge, kLarger}) {
        f.exportCost[pages] = qlbench::Median(exportTimes[pages]);
        f.bareCost[pages] = qlbench::Median(bareTimes[pages]);
    }
    std::printf("PDF export against bare cairo, CPU time (median of %d alternating runs):\n", o.runs);
    PrintFigures("ms", 1e3, f);
}

// --- The FTP upload and curl ----------------------------------------------

// vsftpd on a free loopback port, taking anonymous uploads into upload/ of
// its folder (owned by the server's unprivileged user "ftp"; its root stays
// unwritable, as it demands); stopped when the object goes. Needs root.
class Vsftpd {
public:
    Vsftpd(const std::string& program, const fs::path& folder) : folder_(folder) {
        port_ = qltest::FreeLoopbackPort();
        const fs::path root = folder / "root", empty = folder / "empty";
        fs::create_directories(root / "upload");
        fs::create_directories(empty);
        const passwd* ftp = ::getpwnam("ftp");
        if (!ftp || ::chown((root / "upload").c_str(), ftp->pw_uid, ftp->pw_gid) != 0) return;
        std::ofstream config(folder / "vsftpd.conf");
        config << "listen=YES\nlisten_ipv6=NO\nlisten_address=127.0.0.1\nlisten_port=" << port_
               << "\nbackground=NO\nanonymous_enable=YES\nno_anon_password=YES\nanon_root=" << root.string()
               << "\nanon_upload_enable=YES\nanon_other_write_enable=YES\nwrite_enable=YES\nanon_umask=022\n"
                  "local_enable=NO\npasv_enable=YES\nsecure_chroot_dir="
               << empty.string() << "\nseccomp_sandbox=NO\nxferlog_enable=NO\nssl_enable=NO\nmax_clients=4\n";
        config.close();
        std::vector<std::string> args{program, (folder / "vsftpd.conf").string()};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (port_ == 0 || ::posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
            return;
        }
        for (int i = 0; i < 100 && !listening_; ++i) {
            listening_ = Connects();
            if (!listening_) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ~Vsftpd() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Vsftpd(const Vsftpd&) = delete;
    Vsftpd& operator=(const Vsftpd&) = delete;

    bool Listening() const { return listening_; }
    std::string UploadUrl(const std::string& name) const {
        return "ftp://127.0.0.1:" + std::to_string(port_) + "/upload/" + name;
    }
    fs::path Stored(const std::string& name) const { return folder_ / "root" / "upload" / name; }

private:
    bool Connects() const {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0) return false;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port_));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return ok;
    }

    fs::path folder_;
    int port_ = 0;
    pid_t pid_ = -1;
    bool listening_ = false;
};

// Writes `size` bytes of a deterministic sequence to `path`.
bool MakeFile(const fs::path& path, long long size) {
    std::ofstream out(path, std::ios::binary);
    qlbench::Random random(7);
    std::vector<uint32_t> block(1 << 18);
    for (long long left = size; left > 0 && out;) {
        for (auto& word : block) word = random.Next();
        const long long bytes = std::min<long long>(left, static_cast<long long>(block.size() * sizeof(uint32_t)));
        out.write(reinterpret_cast<const char*>(block.data()), bytes);
        left -= bytes;
    }
    return static_cast<bool>(out.flush());
}

// The upload stored the whole file under `name` on the server; the copy is
// removed.
bool StoredWhole(const Vsftpd& server, const std::string& name, long long size) {
    std::error_code ec;
    const auto stored = fs::file_size(server.Stored(name), ec);
    const bool whole = !ec && static_cast<long long>(stored) == size;
    fs::remove(server.Stored(name), ec);
    return whole;
}

struct Timing {
    double wall = -1;  // seconds; negative when the upload failed
    double cpu = 0;
};

// Runs a program to its end: its wall-clock time when it ended with status 0
// and stored the whole file under `name`, and its CPU time.
Timing RunUploader(std::vector<std::string> args, const Vsftpd& server, const std::string& name, long long size) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Timing t;
    const auto start = Clock::now();
    pid_t pid = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return t;
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) return t;
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && StoredWhole(server, name, size)) t.wall = wall;
    t.cpu = Seconds(usage);
    return t;
}

Timing CurlUpload(const Options& o, const Vsftpd& server, const fs::path& file, long long size) {
    return RunUploader({o.curl, "-sS", "-T", file.string(), server.UploadUrl("curl.pdf")}, server, "curl.pdf", size);
}

// The host program's `upload ftp`: the plug-in's upload on its worker thread
// as a send runs it, with the program's start and end.
Timing QlhostUpload(const Options& o, const fs::path& home, const Vsftpd& server, const fs::path& file,
                    long long size) {
    return RunUploader({o.qlhost, "--config-dir", (home / "config").string(), "--password-store", "file", "-e",
                        "upload ftp " + file.string() + " " + server.UploadUrl("qlhost.pdf")},
                       server, "qlhost.pdf", size);
}

Timing PluginUpload(const Vsftpd& server, const fs::path& file, long long size) {
    g_FTPDetailsVector = {server.UploadUrl("plugin.pdf"), file.string(), "", ""};
    g_FTPAuthentication = 0;
    g_FTPActiveMode = 0;
    g_FTPUploadError = 0;
    g_FTPRetry = false;
    g_UploadPercent = 0;
    Timing t;
    rusage before{}, after{};
    ::getrusage(RUSAGE_SELF, &before);
    const auto start = Clock::now();
    bool uploaded = false;
    {
        QLConnection connection;
        uploaded = connection.UploadPDFToFTPServer() != 0;
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    ::getrusage(RUSAGE_SELF, &after);
    if (uploaded && StoredWhole(server, "plugin.pdf", size)) t.wall = wall;
    t.cpu = Seconds(after) - Seconds(before);
    return t;
}

void FtpPart(const Options& o) {
    for (const std::string& program : {o.vsftpd, o.curl}) {
        if (::access(program.c_str(), X_OK) != 0) {
            std::printf("FTP upload against curl: skipped, %s is not installed\n", program.c_str());
            return;
        }
    }
    if (::geteuid() != 0) {
        std::printf("FTP upload against curl: skipped, vsftpd needs root\n");
        return;
    }
    WorkFolder work(3 * o.ftpSize + (256LL << 20));
    if (work.Path().empty()) {
        std::printf("FTP upload against curl: no temporary folder\n");
        return;
    }
    const fs::path file = work.Path() / "upload.pdf";
    if (!MakeFile(file, o.ftpSize)) {
        std::printf("FTP upload against curl: cannot write the %lld bytes file in %s\n", o.ftpSize,
                    work.Path().c_str());
        return;
    }
    Vsftpd server(o.vsftpd, work.Path() / "ftp");
    if (!server.Listening()) {
        std::printf("FTP upload against curl: vsftpd did not start\n");
        return;
    }
    QLConnection::GlobalInit();
    const fs::path home = work.Path() / "qlhost";
    fs::create_directories(home / "config");
    ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    const bool withQlhost = ::access(o.qlhost.c_str(), X_OK) == 0;
    if (!withQlhost) std::printf("FTP upload: %s is not built, its figure is left out\n", o.qlhost.c_str());
    const fs::path small = work.Path() / "small.pdf";
    constexpr long long kSmallSize = 1024;
    if (!MakeFile(small, kSmallSize)) return;

    // Each uploader's medians for one file.
    struct Uploader {
        const char* name;
        std::function<Timing(const fs::path&, long long)> upload;
        std::vector<double> wall, cpu;
    };
    auto measure = [&](const fs::path& path, long long size) {
        std::vector<Uploader> uploaders{
            {"curl", [&](const fs::path& f, long long n) { return CurlUpload(o, server, f, n); }, {}, {}},
            {"plug-in", [&](const fs::path& f, long long n) { return PluginUpload(server, f, n); }, {}, {}},
        };
        if (withQlhost)
            uploaders.push_back({"qlhost",
                                 [&](const fs::path& f, long long n) { return QlhostUpload(o, home, server, f, n); },
                                 {},
                                 {}});
        for (int run = 0; run < o.runs; ++run) {
            // Who goes first turns with each run.
            for (size_t turn = 0; turn < uploaders.size(); ++turn) {
                Uploader& u = uploaders[(turn + static_cast<size_t>(run)) % uploaders.size()];
                const Timing t = u.upload(path, size);
                if (t.wall < 0) {
                    std::printf("FTP upload against curl: the %s upload failed\n", u.name);
                    return std::vector<Uploader>{};
                }
                u.wall.push_back(t.wall);
                u.cpu.push_back(t.cpu);
            }
        }
        return uploaders;
    };
    const std::vector<Uploader> large = measure(file, o.ftpSize);
    if (large.empty()) return;
    const double mib = static_cast<double>(o.ftpSize) / (1 << 20);
    std::printf("FTP upload of %.0f MiB into vsftpd on loopback against curl -T (median of %d alternating runs):\n",
                mib, o.runs);
    const double curlWall = qlbench::Median(large[0].wall), curlCpu = qlbench::Median(large[0].cpu);
    for (const Uploader& u : large) {
        const double wall = qlbench::Median(u.wall), cpu = qlbench::Median(u.cpu);
        std::printf("  %-8s time %.3f s (%.2fx, %.0f MiB/s), CPU %.3f s (%.2fx)\n", u.name, wall, wall / curlWall,
                    mib / wall, cpu, cpu / curlCpu);
    }
    std::fflush(stdout);
    // A file of 1 KiB: what each costs before and after the data.
    const std::vector<Uploader> fixed = measure(small, kSmallSize);
    if (fixed.empty()) return;
    std::printf("FTP upload of 1 KiB, the cost before and after the data (median of %d alternating runs):\n", o.runs);
    for (const Uploader& u : fixed)
        std::printf("  %-8s time %.1f ms, CPU %.1f ms\n", u.name, qlbench::Median(u.wall) * 1e3,
                    qlbench::Median(u.cpu) * 1e3);
    std::fflush(stdout);
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "export")
            o.exportPart = true;
        else if (arg == "ftp")
            o.ftpPart = true;
        else if (arg == "--no-callgrind")
            o.callgrind = false;
        else if (arg == "--runs" && hasValue)
            o.runs = std::atoi(argv[++i]);
        else if (arg == "--ftp-size" && hasValue)
            o.ftpSize = std::atoll(argv[++i]);
        else if (arg == "--curl" && hasValue)
            o.curl = argv[++i];
        else if (arg == "--vsftpd" && hasValue)
            o.vsftpd = argv[++i];
        else if (arg == "--qlhost" && hasValue)
            o.qlhost = argv[++i];
        else
            return false;
    }
    if (!o.exportPart && !o.ftpPart) o.exportPart = o.ftpPart = true;
    return o.runs >= 1 && o.ftpSize >= 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--child") return Child(argv[2], std::atoi(argv[3]), argv[4]);
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: export_ftp_bench [export] [ftp] [--runs N] [--no-callgrind] [--ftp-size BYTES] "
                     "[--curl PATH] [--vsftpd PATH] [--qlhost PATH]\n");
        return 2;
    }
    const std::string self = fs::canonical("/proc/self/exe").string();
    if (o.exportPart) ExportPart(o, self);
    if (o.ftpPart) FtpPart(o);
    return 0;
}
