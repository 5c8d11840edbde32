/*
 * Writes a file by filling a temporary file in the target's folder and renaming it over the target
 * on Commit, so the target holds either its old content or the whole new content. Open creates the
 * temporary exclusively, Write buffers up to 64 KiB at a time, and Commit flushes, optionally
 * fsyncs, closes, renames and then fsyncs the folder. The first failure is kept with its step and
 * error number. Every failure except the folder flush closes and removes the temporary. A
 * process-wide seam can make the Nth call of a step fail, and the leftovers of dead processes can
 * be swept by name.
 */
#include "host/sdk/AtomicFileWriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>

namespace {

constexpr size_t kBufferSize = 64 * 1024;

// Suffix of temporary names, shared by all writers in the process so that two writers of one
// target pick different names.
std::atomic<unsigned> gTempCounter{0};

// The armed failure of the test seam.
std::atomic<int> gFaultStep{0};
// Counts calls of the armed step down; the call that takes it from 1 to 0 fails.
std::atomic<int> gFaultCountdown{0};
std::atomic<int> gFaultErrno{0};

// 0, or the error number the seam makes this call of `step` fail with.
int InjectedFailure(AtomicFileWriter::Step step) {
    // Each arming fails only one call, because the step is cleared on the hit. For example,
    // FailNth(kWrite, 2, EIO) lets the first write through and fails the second with EIO.
    if (gFaultStep.load() != static_cast<int>(step)) return 0;
    if (gFaultCountdown.fetch_sub(1) != 1) return 0;
    gFaultStep.store(0);
    return gFaultErrno.load();
}

// "a.sla" gives ".", "/a.sla" gives "/", and "d/a.sla" gives "d".
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The words put before the target in an error message; kCheck and kRename share one text.
const char* StepText(AtomicFileWriter::Step step) {
    switch (step) {
    case AtomicFileWriter::Step::kCheck: return "cannot replace";
    case AtomicFileWriter::Step::kCreate: return "cannot create a temporary file for";
    case AtomicFileWriter::Step::kWrite: return "cannot write";
    case AtomicFileWriter::Step::kFlush: return "cannot flush";
    case AtomicFileWriter::Step::kClose: return "cannot close";
    case AtomicFileWriter::Step::kRename: return "cannot replace";
    case AtomicFileWriter::Step::kFolderFlush: return "cannot flush the folder of";
    case AtomicFileWriter::Step::kNone: break;
    }
    return "cannot write";
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::string target) : AtomicFileWriter(std::move(target), Options{}) {}

AtomicFileWriter::AtomicFileWriter(std::string target, Options options)
    : target_(std::move(target)), options_(options), folder_(FolderOf(target_)) {}

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

// A full disk and an exhausted quota both count as no space.
bool AtomicFileWriter::IsNoSpace(int errorNumber) { return errorNumber == ENOSPC || errorNumber == EDQUOT; }

std::string AtomicFileWriter::TemporaryPrefix(const std::string& target) {
    // ".", the name, ".saving-", then up to 7 digits of process id, "-" and
    // up to 10 digits of counter: a long name is cut so that the whole stays
    // within a file name's limit, and a target whose own name just fits can
    // still be written.
    constexpr size_t kAround = 1 + 8 + 7 + 1 + 10;
    std::string name = NameOf(target);
    // Where NAME_MAX is 255, for example, the name keeps at most 228 bytes (255 − 27).
    if (name.size() > NAME_MAX - kAround) name.resize(NAME_MAX - kAround);
    return "." + name + ".saving-";
}

namespace {

// The process id of a temporary file's name after its prefix ("PID-N"), or
// 0 when the rest is not of that form.
pid_t LeftoverPid(std::string_view rest) {
    const size_t dash = rest.find('-');
    // Refuses an empty pid, a missing or trailing dash and a pid of more than 9 digits, so stol
    // cannot overflow. "4312-7" gives 4312, while "4312-" and "-7" give 0; a second dash fails the
    // digit loop.
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size() || dash > 9) return 0;
    for (size_t i = 0; i < rest.size(); ++i)
        if (i != dash && (rest[i] < '0' || rest[i] > '9')) return 0;
    return static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash))));
}

// Signal 0 only checks. Any error other than ESRCH, such as EPERM for another user's process,
// counts as alive, so that process's files are kept.
bool ProcessIsAlive(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

}  // namespace

int AtomicFileWriter::RemoveLeftoversOfDeadProcesses(const std::string& target) {
    const std::string prefix = TemporaryPrefix(target);
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(FolderOf(target).c_str()), &::closedir);
    // A folder that cannot be opened means nothing is removed.
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name(entry->d_name);
        if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) continue;
        const pid_t pid = LeftoverPid(name.substr(prefix.size()));
        // Files of this process, or of a process that may still run, are never removed.
        if (pid <= 0 || pid == ::getpid() || ProcessIsAlive(pid)) continue;
        struct stat st {};
        // Only regular files are removed, checked without following links and relative to the
        // opened folder.
        if (::fstatat(::dirfd(dir.get()), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (::unlinkat(::dirfd(dir.get()), entry->d_name, 0) == 0) ++removed;
    }
    return removed;
}

// The step is cleared first and set last, so a concurrent InjectedFailure never pairs the new step
// with the old countdown or errno.
void AtomicFileWriter::FailNth(Step step, int nth, int errorNumber) {
    gFaultStep.store(0);
    gFaultErrno.store(errorNumber);
    gFaultCountdown.store(nth);
    gFaultStep.store(static_cast<int>(step));
}

void AtomicFileWriter::Disarm() { gFaultStep.store(0); }

// Only the first failure's step and message are kept; later calls only clean up. A folder flush
// fails after the rename, so there is no temporary left to discard.
bool AtomicFileWriter::Fail(Step step, int errorNumber) {
    if (failedStep_ == Step::kNone) {
        failedStep_ = step;
        errorNumber_ = errorNumber;
        if (step == Step::kCheck)
            error_ = std::string(StepText(step)) + " " + target_ + ": it is not a regular file";
        else
            error_ = std::string(StepText(step)) + " " + target_ + ": " + std::strerror(errorNumber);
    }
    if (step != Step::kFolderFlush) Discard();
    return false;
}

bool AtomicFileWriter::Open() {
    if (Failed()) return false;
    // True again while open or after commit, without creating a second temporary.
    if (fd_ >= 0 || committed_) return true;
    if (target_.empty() || NameOf(target_).empty()) return Fail(Step::kCreate, EINVAL);
    struct stat existing {};
    const bool exists = ::lstat(target_.c_str(), &existing) == 0;
    // lstat makes a symbolic link count as itself. With onlyRegularFile, a link, folder or device
    // at the target is refused.
    if (exists && options_.onlyRegularFile && !S_ISREG(existing.st_mode)) return Fail(Step::kCheck, EEXIST);
    if (exists && S_ISDIR(existing.st_mode)) return Fail(Step::kRename, EISDIR);

    // For example, target "d/a.sla" in process 4312 gives "d/.a.sla.saving-4312-" plus the
    // counter, the form RemoveLeftoversOfDeadProcesses recognizes.
    const std::string prefix = folder_ + "/" + TemporaryPrefix(target_) + std::to_string(::getpid()) + "-";
    const mode_t mode = options_.privateFile ? 0600 : options_.newFileMode;
    int err = EEXIST;
    // O_EXCL never opens an existing file. On EEXIST the next counter is tried, up to 100 times;
    // any other error ends the loop.
    for (int attempt = 0; attempt < 100 && fd_ < 0 && err == EEXIST; ++attempt) {
        temp_ = prefix + std::to_string(gTempCounter++);
        if (const int injected = InjectedFailure(Step::kCreate)) {
            err = injected;
            break;
        }
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd_ < 0) err = errno;
    }
    if (fd_ < 0) {
        // Cleared so that Fail's Discard does not unlink a file this writer did not create.
        temp_.clear();  // nothing of ours to remove
        return Fail(Step::kCreate, err);
    }
    // The permissions: private, the replaced file's own, or the new file's.
    if (options_.privateFile) {
        if (::fchmod(fd_, 0600) != 0) return Fail(Step::kCreate, errno);
    } else if (exists && S_ISREG(existing.st_mode)) {
        if (::fchmod(fd_, existing.st_mode & 07777) != 0) return Fail(Step::kCreate, errno);
    }
    buffer_.reserve(kBufferSize);
    return true;
}

// Writes the whole buffer, retrying after partial writes and EINTR; a write of zero bytes counts
// as EIO.
bool AtomicFileWriter::FlushBuffer() {
    size_t done = 0;
    while (done < buffer_.size()) {
        ssize_t n;
        if (const int injected = InjectedFailure(Step::kWrite)) {
            errno = injected;
            n = -1;
        } else {
            n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        }
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail(Step::kWrite, errno);
        }
        if (n == 0) return Fail(Step::kWrite, EIO);
        done += static_cast<size_t>(n);
    }
    buffer_.clear();
    return true;
}

bool AtomicFileWriter::Write(std::string_view data) { return Write(data.data(), data.size()); }

bool AtomicFileWriter::Write(const void* data, size_t size) {
    if (Failed()) return false;
    // Unlike Commit, Write never opens the file itself.
    if (fd_ < 0) return Fail(Step::kWrite, EBADF);  // not open, or already committed
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        // The buffer is filled to exactly kBufferSize before each flush: 100 KiB written into an
        // empty buffer sends 64 KiB and keeps 36 KiB buffered.
        const size_t room = kBufferSize - buffer_.size();
        const size_t take = size < room ? size : room;
        buffer_.insert(buffer_.end(), bytes, bytes + take);
        bytes += take;
        size -= take;
        if (buffer_.size() == kBufferSize && !FlushBuffer()) return false;
    }
    return true;
}

bool AtomicFileWriter::Commit() {
    if (Failed()) return false;
    if (committed_) return true;
    // A Commit with no Open or Write before it creates and renames an empty file.
    if (fd_ < 0 && !Open()) return false;
    if (!FlushBuffer()) return false;
    if (options_.durable) {
        int err = InjectedFailure(Step::kFlush);
        if (err == 0 && ::fsync(fd_) != 0) err = errno;
        if (err != 0) return Fail(Step::kFlush, err);
    }
    {
        int err = InjectedFailure(Step::kClose);
        // fd_ is reset before close, so a failing close is not retried and Discard does not close
        // the number again.
        const int fd = fd_;
        fd_ = -1;
        // An EINTR from close is not counted as a failure.
        if (::close(fd) != 0 && err == 0 && errno != EINTR) err = errno;
        if (err != 0) return Fail(Step::kClose, err);
    }
    {
        int err = InjectedFailure(Step::kRename);
        if (err == 0 && options_.onlyRegularFile) {
            // Checked again: something else may have been put there meanwhile.
            struct stat now {};
            // A target that vanished meanwhile is accepted; only an existing non-regular file
            // fails.
            if (::lstat(target_.c_str(), &now) == 0 && !S_ISREG(now.st_mode)) return Fail(Step::kCheck, EEXIST);
        }
        if (err == 0 && ::rename(temp_.c_str(), target_.c_str()) != 0) err = errno;
        if (err != 0) return Fail(Step::kRename, err);
    }
    // After the rename the temporary name is the target's, so Discard must not unlink it.
    temp_.clear();
    committed_ = true;
    if (options_.durable) {
        // The rename itself made durable. Some file systems cannot flush a
        // folder (EINVAL); that is no failure.
        const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            const int r = ::fsync(dir);
            const int err = errno;
            ::close(dir);
            // When the folder cannot be flushed (EINVAL, ENOTSUP, EROFS), the error is ignored.
            // Other errors are reported although committed_ is already true and the new content is
            // in place.
            if (r != 0 && err != EINVAL && err != ENOTSUP && err != EROFS) return Fail(Step::kFolderFlush, err);
        }
    }
    return true;
}

// Later calls do nothing more. The destructor calls it, so a writer that was never committed
// leaves no temporary file.
void AtomicFileWriter::Discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
    buffer_.clear();
}

// One-shot write. On failure, error gets the message and *noSpace, when given, tells whether the
// disk or quota was full.
bool AtomicFileWriter::WriteFile(const std::string& path, std::string_view content, const Options& options,
                                 std::string& error, bool* noSpace) {
    AtomicFileWriter out(path, options);
    if (out.Open() && out.Write(content) && out.Commit()) return true;
    error = out.Error();
    if (noSpace) *noSpace = out.NoSpace();
    return false;
}
