/*
 * Exports a document to PDF through one long-lived Scribus worker process that runs offscreen; the
 * exporter is held in a static made by Instance. Export first checks the request, the document
 * file and the target folder. It then takes the lock and starts the worker if none runs. RunJob
 * writes a JSON job file into a private temporary folder, sends its path over a socket pair and
 * waits for "done <id>", then reads success or a reason from a result file. The PDF the worker
 * wrote in that folder is then copied to the target. The worker's output goes to a log whose tail
 * is quoted in failure reasons. A worker that times out or ends is stopped and restarted by the
 * next export.
 */
#include "host/app/scribus/ScribusExporter.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include <nlohmann/json.hpp>

#include "host/sdk/AtomicFileWriter.h"
#include "host/sdk/RangeProgressBar.h"

extern char** environ;

namespace {

constexpr const char* kScriptName = "export_worker.py";
// The worker's file descriptors (the two ends of one socket).
constexpr int kJobFd = 3;
constexpr int kReplyFd = 4;
// A reply line, a result file and the worker log's tail are bounded.
constexpr size_t kMaxLine = 4096;
constexpr std::streamsize kMaxResultBytes = 64 * 1024;
constexpr std::streamoff kLogTailBytes = 600;
// How long Shutdown waits for the worker to end by itself.
constexpr auto kEndWait = std::chrono::milliseconds(1500);
constexpr int32 kMinResolution = 35;
constexpr int32 kMaxResolution = 4000;

// What Scribus printed last, to follow a reason: " (it said: TEXT)", or "".
std::string Said(const std::string& log) { return log.empty() ? std::string() : " (it said: " + log + ")"; }

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

std::string ErrnoText(int error) { return std::strerror(error); }

// The folder of the running program.
std::filesystem::path ProgramFolder() {
    // Resolved from /proc/self/exe. On failure the path is empty, and ScriptPath then tests the
    // relative "scribus/export_worker.py".
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path();
}

bool IsExecutableFile(const std::string& path) {
    struct stat st = {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// `name` looked up on the PATH as execvp would; "" when not found.
std::string FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    // An unset PATH falls back to a fixed list. An empty entry means the current folder, as for
    // execvp: in "/usr/bin::/bin" the middle entry gives ".", and so does a trailing ':'. The
    // first executable match wins.
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t end = dirs.find(':', start);
        std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (dir.empty()) dir = ".";
        const std::string candidate = dir + "/" + name;
        if (IsExecutableFile(candidate)) return candidate;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return std::string();
}

void RemoveQuietly(const std::string& path) {
    if (!path.empty()) ::unlink(path.c_str());
}

// Sends all of `text` on the socket; false when the worker is gone.
bool SendAll(int fd, const std::string& text) {
    size_t sent = 0;
    while (sent < text.size()) {
        // MSG_NOSIGNAL turns a closed peer into an EPIPE error instead of a SIGPIPE that would end
        // the host. A short send is continued from where it stopped.
        const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        sent += static_cast<size_t>(n);
    }
    return true;
}

// Copies `from` to `to` through AtomicFileWriter.
bool CopyFile(const std::string& from, const std::string& to, std::string& reason, bool* noSpace) {
    std::ifstream in(from, std::ios::binary);
    if (!in) {
        reason = "cannot read the PDF Scribus wrote (" + from + ")";
        return false;
    }
    AtomicFileWriter out(to);
    if (!out.Open()) {
        reason = out.Error();
        if (noSpace) *noSpace = out.NoSpace();
        return false;
    }
    std::vector<char> buffer(64 * 1024);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const std::streamsize got = in.gcount();
        if (got > 0 && !out.Write(buffer.data(), static_cast<size_t>(got))) break;
    }
    // Reading to end of file sets failbit, which is normal, so only bad() counts as a read
    // failure. The || never reaches Commit after an earlier failure. noSpace, when given, reports
    // what the writer says about running out of space.
    if (out.Failed() || in.bad() || !out.Commit()) {
        reason = out.Failed() ? out.Error() : "cannot read the PDF Scribus wrote (" + from + ")";
        if (noSpace) *noSpace = out.NoSpace();
        return false;
    }
    return true;
}

// Checks that the PDF can be written at `path`: its folder exists and the
// user may write in it, and no folder has its name.
bool CheckTarget(const std::string& path, std::string& reason) {
    if (path.empty()) {
        reason = "no PDF file was given";
        return false;
    }
    std::error_code ec;
    const std::filesystem::path target(path);
    std::filesystem::path folder = target.parent_path();
    // A bare name such as "out.pdf" is checked against the current folder.
    if (folder.empty()) folder = ".";
    if (std::filesystem::is_directory(target, ec)) {
        reason = "cannot write " + path + ": it is a folder";
        return false;
    }
    if (!std::filesystem::is_directory(folder, ec)) {
        reason = "cannot write " + path + ": the folder " + folder.string() + " does not exist";
        return false;
    }
    // W_OK and X_OK: the user must be able to create entries in the folder and to enter it; errno
    // from access goes into the message.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        reason = "cannot write " + path + ": " + ErrnoText(errno) + " (the folder " + folder.string() + ")";
        return false;
    }
    return true;
}

}  // namespace

ScribusExporter& ScribusExporter::Instance() {
    static ScribusExporter exporter;
    return exporter;
}

ScribusExporter::~ScribusExporter() { Shutdown(); }

void ScribusExporter::Configure(const Options& options) {
    std::lock_guard g(lock_);
    // A running worker is stopped so that the next export starts one with the new options; lock_
    // keeps this from happening during an export.
    StopWorker();
    options_ = options;
}

pid_t ScribusExporter::WorkerPid() const {
    std::lock_guard g(lock_);
    return pid_;
}

void ScribusExporter::Shutdown() {
    std::lock_guard g(lock_);
    StopWorker();
    if (!jobFolder_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(jobFolder_, ec);
        jobFolder_.clear();
    }
}

int ScribusExporter::ScribusPdfVersion(const PDFExportSettings& settings) {
    // A named standard decides by its prefix, whatever the version: "PDF/X-4" gives 10 even with
    // kPDF15. Without a standard, kPDF14 gives 14 and kPDF15 gives 15. 0 means no match, which
    // RefusalOf turns into a refusal.
    const std::string standard = settings.standard.GetUTF8String();
    if (!standard.empty()) {
        if (StartsWith(standard, "PDF/X-1a")) return 11;
        if (StartsWith(standard, "PDF/X-3")) return 12;
        if (StartsWith(standard, "PDF/X-4")) return 10;
        return 0;
    }
    switch (settings.pdfVersion) {
        case PDFExportSettings::kPDF14: return 14;
        case PDFExportSettings::kPDF15: return 15;
    }
    return 0;
}

std::string ScribusExporter::RefusalOf(const ScribusExportRequest& request) {
    const PDFExportSettings& s = request.settings;
    const std::string preset = s.name.GetUTF8String();
    const std::string named = preset.empty() ? std::string("the preset") : "the preset " + preset;
    // Checks run in order, and the first problem found is returned; "" means the request is
    // acceptable. The preset is named in the reasons when it has a name.
    if (request.pages.empty()) return "there are no pages to export";
    if (s.exportSpreads)
        return "Scribus exports pages, not spreads: " + named + " exports spreads; choose one that exports pages";
    if (ScribusPdfVersion(s) == 0) {
        const std::string standard = s.standard.GetUTF8String();
        if (!standard.empty())
            return "Scribus cannot make " + standard + " PDFs (" + named +
                   "); it makes PDF/X-1a, PDF/X-3 and PDF/X-4";
        return "Scribus cannot make PDF version " + std::to_string(static_cast<int>(s.pdfVersion)) + " (" + named + ")";
    }
    // Both bounds are inclusive: 35 and 4000 pass, 34 and 4001 are refused.
    if (s.imageResolution < kMinResolution || s.imageResolution > kMaxResolution)
        return "Scribus takes image resolutions from " + std::to_string(kMinResolution) + " to " +
               std::to_string(kMaxResolution) + " ppi, not " + std::to_string(s.imageResolution) + " (" + named + ")";
    for (int32 page : request.pages)
        if (page < 1) return "page " + std::to_string(page) + " is out of range: pages are numbered from 1";
    return std::string();
}

std::string ScribusExporter::ProgramPath(std::string& reason) const {
    // Tries the configured program first, then a non-empty QL_SCRIBUS variable, then "scribus". A
    // name containing '/' is checked as a path as given, and a bare name is searched on PATH.
    // reason is set only when nothing is found.
    std::string program = options_.program;
    if (program.empty()) {
        const char* env = std::getenv("QL_SCRIBUS");
        program = env && *env ? env : "scribus";
    }
    const std::string found = program.find('/') != std::string::npos ? (IsExecutableFile(program) ? program : "")
                                                                      : FindOnPath(program);
    if (found.empty())
        reason = "Scribus is not installed (" + program +
                 " was not found): install the package scribus (apt-get install scribus) to export Scribus documents";
    return found;
}

std::string ScribusExporter::ScriptPath(std::string& reason) const {
    // A configured script must exist, with no fallback. Otherwise the script beside the program is
    // tried, then the build folder when QL_BUILD_SCRIBUS_DIR is defined. The message names the
    // first of these.
    if (!options_.script.empty()) {
        if (std::filesystem::is_regular_file(options_.script)) return options_.script;
        reason = "the Scribus export script " + options_.script + " is missing";
        return std::string();
    }
    std::error_code ec;
    const std::filesystem::path beside = ProgramFolder() / "scribus" / kScriptName;
    if (std::filesystem::is_regular_file(beside, ec)) return beside.string();
#ifdef QL_BUILD_SCRIBUS_DIR
    const std::filesystem::path built = std::filesystem::path(QL_BUILD_SCRIBUS_DIR) / kScriptName;
    if (std::filesystem::is_regular_file(built, ec)) return built.string();
#endif
    reason = "the Scribus export script " + beside.string() + " is missing (reinstall the product)";
    return std::string();
}

bool ScribusExporter::StartWorker(std::string& reason) {
    // A running worker is reused. The job folder is made once with mkdtemp, which fills in the
    // XXXXXX in place, and it is kept across worker restarts until Shutdown.
    if (pid_ > 0) return true;
    const std::string program = ProgramPath(reason);
    if (program.empty()) return false;
    const std::string script = ScriptPath(reason);
    if (script.empty()) return false;
    if (jobFolder_.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/qlscribus-XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            reason = "cannot make a folder for Scribus's work in " + std::string(tmp && *tmp ? tmp : "/tmp") + ": " +
                     ErrnoText(errno);
            return false;
        }
        jobFolder_ = pattern;
    }
    const std::string logPath = jobFolder_ + "/scribus.log";

    int pair[2] = {-1, -1};
    // Close-on-exec keeps both ends out of other programs the host starts, and the child's dup2
    // copies are made without the flag so they survive execve. The child's end is first moved to 5
    // or above, because dup2 onto its own number would do nothing and leave the flag set.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
        reason = "cannot make a socket for Scribus: " + ErrnoText(errno);
        return false;
    }
    // The child's end above the numbers it is given (3 and 4).
    const int childEnd = ::fcntl(pair[1], F_DUPFD_CLOEXEC, kReplyFd + 1);
    ::close(pair[1]);
    // Appended to, so that each job can empty it first (WorkerLogTail tells
    // what the last job printed).
    const int logFd = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
    const int nullFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    // pair[1] is not listed because it was already closed after being duplicated into childEnd.
    auto closeAll = [&] {
        for (int fd : {pair[0], childEnd, logFd, nullFd})
            if (fd >= 0) ::close(fd);
    };
    if (childEnd < 0 || logFd < 0 || nullFd < 0) {
        reason = "cannot prepare Scribus's files in " + jobFolder_ + ": " + ErrnoText(errno);
        closeAll();
        return false;
    }

    // Everything the child needs is made before fork: after it, only
    // async-signal-safe calls.
    std::vector<std::string> env;
    // Earlier values of the three variables are dropped so that the child sees exactly one of
    // each. QT_QPA_PLATFORM=offscreen selects Qt's offscreen platform, so no display is needed.
    for (char** e = environ; e && *e; ++e) {
        const std::string entry(*e);
        if (StartsWith(entry, "QT_QPA_PLATFORM=") || StartsWith(entry, "QL_SCRIBUS_JOB_FD=") ||
            StartsWith(entry, "QL_SCRIBUS_REPLY_FD="))
            continue;
        env.push_back(entry);
    }
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("QL_SCRIBUS_JOB_FD=" + std::to_string(kJobFd));
    env.push_back("QL_SCRIBUS_REPLY_FD=" + std::to_string(kReplyFd));
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // argv[0] is the path ProgramPath found, so execve needs no PATH search.
    std::vector<std::string> args = {program, "-g", "-ns", "-py", script};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid < 0) {
        reason = "cannot start Scribus: " + ErrnoText(errno);
        closeAll();
        return false;
    }
    // In the child: it gets its own process group so that StopWorker can kill it, together with
    // everything it starts, by signalling the group.
    if (pid == 0) {
        ::setpgid(0, 0);
        // The signal mask survives both fork and execve, so it is emptied for the worker.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        // Standard input comes from /dev/null, and output and errors go into the log. The socket
        // end is placed on both 3 and 4. Any failure exits with status 127, which the parent sees
        // as the socket closing.
        if (::dup2(nullFd, STDIN_FILENO) < 0 || ::dup2(logFd, STDOUT_FILENO) < 0 || ::dup2(logFd, STDERR_FILENO) < 0 ||
            ::dup2(childEnd, kJobFd) < 0 || ::dup2(childEnd, kReplyFd) < 0)
            ::_exit(127);
        ::close_range(kReplyFd + 1, ~0U, 0);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::setpgid(pid, pid);  // also from here, so that a kill right after the fork reaches the group
    ::close(childEnd);
    ::close(logFd);
    ::close(nullFd);
    // The parent's copy of the child's end was closed just above, so when the worker ends the
    // socket reads end of file.
    pid_ = pid;
    socket_ = pair[0];
    // Bytes left from an earlier worker must not be read as this one's reply.
    readBuffer_.clear();

    std::string line;
    bool timedOut = false;
    // The worker must first send "ready" within startLimit, and any other first line counts as a
    // failure. After a timeout the worker is killed at once. A worker that ended or said something
    // else gets the graceful wait.
    if (!ReadLine(options_.startLimit, line, timedOut) || line != "ready") {
        if (timedOut)
            reason = "Scribus did not start within " +
                     std::to_string(std::chrono::duration_cast<std::chrono::seconds>(options_.startLimit).count()) +
                     " seconds";
        else
            reason = "Scribus ended while starting";
        reason += Said(WorkerLogTail());
        StopWorker(!timedOut);
        return false;
    }
    return true;
}

void ScribusExporter::StopWorker(bool graceful) {
    // Closing the socket is what tells the worker to end, and the read buffer belongs to this
    // socket.
    if (socket_ >= 0) {
        ::close(socket_);
        socket_ = -1;
    }
    readBuffer_.clear();
    if (pid_ <= 0) return;
    // Without its socket the worker ends by itself; a busy or stuck one is killed.
    const auto until = std::chrono::steady_clock::now() + (graceful ? kEndWait : std::chrono::milliseconds(0));
    int status = 0;
    pid_t done = 0;
    // With graceful false the deadline is now, so waitpid is tried once before the kill. Otherwise
    // it is polled every 10 ms for up to 1.5 s.
    while ((done = ::waitpid(pid_, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Still running: the group and the worker itself are killed, then reaped by a blocking waitpid
    // that is retried on EINTR.
    if (done == 0) {
        ::kill(-pid_, SIGKILL);
        ::kill(pid_, SIGKILL);
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    } else {
        // The worker has ended; what it started in its group goes with it.
        ::kill(-pid_, SIGKILL);
    }
    // Zero makes the next StartWorker start a new worker.
    pid_ = 0;
}

bool ScribusExporter::ReadLine(std::chrono::milliseconds limit, std::string& line, bool& timedOut) {
    timedOut = false;
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Returns one line without its '\n' and keeps any later bytes in readBuffer_ for the next
        // call. It returns false with timedOut unset on end of file, on a socket error, or when
        // more than 4096 bytes arrive without a line end.
        const size_t end = readBuffer_.find('\n');
        if (end != std::string::npos) {
            line = readBuffer_.substr(0, end);
            readBuffer_.erase(0, end + 1);
            return true;
        }
        if (readBuffer_.size() > kMaxLine) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            return false;
        }
        pollfd p = {socket_, POLLIN, 0};
        // Waits at most 1 s at a time and recomputes what is left, so a 2500 ms limit polls for
        // 1000 ms, 1000 ms and then about 500 ms.
        const int ready = ::poll(&p, 1, static_cast<int>(std::min<int64_t>(left.count(), 1000)));
        if (ready < 0 && errno != EINTR) return false;
        if (ready <= 0) continue;
        char buffer[512];
        const ssize_t n = ::recv(socket_, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;  // the worker ended
        readBuffer_.append(buffer, static_cast<size_t>(n));
    }
}

std::string ScribusExporter::WorkerLogTail() const {
    if (jobFolder_.empty()) return std::string();
    std::ifstream in(jobFolder_ + "/scribus.log", std::ios::binary);
    if (!in) return std::string();
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // Only the last 600 bytes are read, so the text may start mid-line; a shorter log is read
    // whole.
    in.seekg(size > kLogTailBytes ? size - kLogTailBytes : 0);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The last lines, on one line.
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    return text;
}

bool ScribusExporter::RunJob(const ScribusExportRequest& request, const std::string& tempPdf, std::string& reason) {
    // Job numbers keep growing for the exporter's lifetime, so job and result file names do not
    // repeat. Cleanup removes both files on every return.
    const uint64_t id = ++jobCount_;
    const std::string jobPath = jobFolder_ + "/job-" + std::to_string(id) + ".json";
    const std::string resultPath = jobFolder_ + "/result-" + std::to_string(id) + ".json";
    struct Cleanup {
        std::string job, result;
        ~Cleanup() {
            RemoveQuietly(job);
            RemoveQuietly(result);
        }
    } cleanup{jobPath, resultPath};

    std::error_code ec;
    const std::string sla = std::filesystem::absolute(request.slaPath, ec).string();
    nlohmann::json job = {
        {"id", id},
        {"sla", ec ? request.slaPath : sla},
        {"pdf", tempPdf},
        {"pages", request.pages},
        {"version", static_cast<int>(request.settings.pdfVersion)},
        {"resolution", request.settings.imageResolution},
        {"standard", request.settings.standard.GetUTF8String()},
        {"title", std::filesystem::path(request.slaPath).stem().string()},
        {"result", resultPath},
    };
    AtomicFileWriter::Options scratch;
    scratch.durable = false;
    scratch.privateFile = true;
    std::string error;
    // Compact one-line JSON; invalid UTF-8 in a string is replaced instead of making dump throw.
    if (!AtomicFileWriter::WriteFile(jobPath, job.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                                     scratch, error)) {
        reason = "cannot hand the job to Scribus: " + error;
        return false;
    }
    // The log is emptied so that WorkerLogTail shows only this job's output; a failure to empty it
    // is ignored.
    [[maybe_unused]] const int emptied = ::truncate((jobFolder_ + "/scribus.log").c_str(), 0);
    // The job is announced as the single line "job <path>"; a failed send means the worker is
    // gone, so it is stopped.
    if (!SendAll(socket_, "job " + jobPath + "\n")) {
        reason = "Scribus ended before the export" + Said(WorkerLogTail());
        StopWorker();
        return false;
    }
    // jobLimit plus pageLimit for each page: with 30 s and 5 s, a four-page export gets 50 s.
    const auto limit = options_.jobLimit + options_.pageLimit * static_cast<int64_t>(request.pages.size());
    const std::string done = "done " + std::to_string(id);
    std::string line;
    bool timedOut = false;
    for (;;) {
        if (!ReadLine(limit, line, timedOut)) {
            if (timedOut)
                reason = "Scribus did not finish the export within " +
                         std::to_string(std::chrono::duration_cast<std::chrono::seconds>(limit).count()) +
                         " seconds; it was stopped and starts again with the next export";
            else
                reason = "Scribus ended during the export" + Said(WorkerLogTail());
            StopWorker(!timedOut);
            return false;
        }
        if (line == done) break;
        // The worker could not read the job; it is left running for the next export.
        if (line == "done -") {
            reason = "Scribus could not read the export job";
            return false;
        }
    }

    std::ifstream in(resultPath, std::ios::binary);
    std::string text;
    if (in) {
        // One byte more than the bound is read so that an oversized file can be told apart. A read
        // of 65537 bytes counts as no result, like an empty or missing file.
        text.resize(static_cast<size_t>(kMaxResultBytes) + 1);
        in.read(text.data(), kMaxResultBytes + 1);
        text.resize(static_cast<size_t>(in.gcount()));
    }
    if (text.empty() || text.size() > static_cast<size_t>(kMaxResultBytes)) {
        reason = "Scribus gave no result for the export";
        return false;
    }
    // Parsing without exceptions yields a discarded value for bad JSON; the result must be an
    // object with a boolean "ok".
    const nlohmann::json result = nlohmann::json::parse(text, nullptr, false);
    if (result.is_discarded() || !result.is_object() || !result.contains("ok") || !result["ok"].is_boolean()) {
        reason = "Scribus gave an unreadable result for the export";
        return false;
    }
    if (!result["ok"].get<bool>()) {
        reason = result.contains("reason") && result["reason"].is_string() ? result["reason"].get<std::string>()
                                                                          : std::string();
        if (reason.empty()) reason = "Scribus could not export the document";
        return false;
    }
    return true;
}

bool ScribusExporter::Export(const ScribusExportRequest& request, std::string& reason, bool* noSpace) {
    // Reset first, so it is true only when the final copy reported running out of space.
    if (noSpace) *noSpace = false;
    reason.clear();
    reason = RefusalOf(request);
    if (!reason.empty()) return false;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(request.slaPath, ec)) {
        reason = "the document " + request.slaPath + " does not exist";
        return false;
    }
    if (!CheckTarget(request.pdfPath, reason)) return false;

    // A caller without a progress bar gets one owned here for the length of the export. Positions
    // 10, 90 and 100 mark the worker ready, the job done and the copy done.
    std::unique_ptr<RangeProgressBar> ownBar;
    RangeProgressBar* bar = request.settings.progressBar;
    if (!bar) {
        PMString title("kPDFExportProgressString");
        ownBar = std::make_unique<RangeProgressBar>(title, 0, 100);
        bar = ownBar.get();
    }

    // Held to the end, so exports run one at a time, and Configure and Shutdown wait for a running
    // one.
    std::lock_guard g(lock_);
    if (!StartWorker(reason)) return false;
    bar->SetPosition(10);
    // jobCount_ + 1 is the number RunJob is about to take, so the temporary PDF is named after its
    // job; the lock keeps any other job from taking that number first.
    const std::string tempPdf = jobFolder_ + "/export-" + std::to_string(jobCount_ + 1) + ".pdf";
    // Removes the temporary PDF on every return. Being declared after the lock guard, it is
    // destroyed first, so the removal happens while the lock is still held.
    struct RemoveTemp {
        std::string path;
        ~RemoveTemp() { RemoveQuietly(path); }
    } removeTemp{tempPdf};
    if (!RunJob(request, tempPdf, reason)) return false;
    bar->SetPosition(90);
    if (!CopyFile(tempPdf, request.pdfPath, reason, noSpace)) return false;
    bar->SetPosition(100);
    return true;
}
