/*
 * Carries out the store's file work with POSIX calls. It reads a file whole without following
 * links, creates folders, replaces a file through AtomicFileWriter, sweeps temporary files left by
 * interrupted writes, and renames a bad file aside. ParentOf gives the folder each operation works
 * in. FileDescriptor closes the read descriptor on every return path. Each error text names the
 * path and strerror's reason.
 */
#include "store/QLStoreFileIO.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <iomanip>
#include <sstream>
#include <memory>
#include <vector>

#include "host/sdk/AtomicFileWriter.h"

namespace {

std::string Reason(int err) { return std::strerror(err); }

// "a/b" gives "a", "/a" gives "/", and a bare "a" gives ".". So CreateFolders' recursion stops at
// "/" or ".", whose parent is itself.
std::string ParentOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Closes the descriptor when it goes, unless it was closed explicitly.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { if (fd_ >= 0) ::close(fd_); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    // Answers 0 or the errno of close.
    int Close() {
        // fd_ is reset before closing, so the destructor never closes the same descriptor a second
        // time.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// True only when the name is certainly taken; any other answer is left to
// the rename to report.
bool Taken(const std::string& path) {
    // lstat is used, so a dangling symbolic link also counts as taken.
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

QLStoreFileIO::ReadStatus QLStoreFileIO::ReadFile(const std::string& path, std::string& content, std::string& error) {
    // Not following a symbolic link, and not waiting for a writer to a FIFO.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    if (fd.Get() < 0) {
        // errno is saved at once, before any later call can change it.
        const int err = errno;
        if (err == ENOENT) return ReadStatus::kMissing;
        if (err == ELOOP) {
            error = path + " is a symbolic link, not a regular file";
            return ReadStatus::kNotRegular;
        }
        error = "cannot open " + path + ": " + Reason(err);
        return ReadStatus::kFailed;
    }
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) {
        error = "cannot read " + path + ": " + Reason(errno);
        return ReadStatus::kFailed;
    }
    if (!S_ISREG(st.st_mode)) {
        error = path + " is not a regular file";
        return ReadStatus::kNotRegular;
    }
    // Only the group and other bits are dropped: mode 0644 becomes 0600.
    if ((st.st_mode & 077) != 0)
        (void)::fchmod(fd.Get(), st.st_mode & 0700);  // best effort: the next save makes it 0600 anyway
    std::string text;
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        // O_NONBLOCK does not affect reads of a regular file. An interrupted read is retried.
        // content is set only after the whole file has been read, so a failure leaves it as it
        // was.
        const ssize_t n = ::read(fd.Get(), buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            error = "cannot read " + path + ": " + Reason(errno);
            return ReadStatus::kFailed;
        }
        if (n == 0) break;
        text.append(buffer.data(), static_cast<size_t>(n));
    }
    content = std::move(text);
    return ReadStatus::kRead;
}

bool QLStoreFileIO::CreateFolders(const std::string& folder, std::string& error) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        error = "cannot create the folder " + folder + ": " + Reason(ENOTDIR);
        return false;
    }
    // Any failure other than absence, such as denied search permission, stops here without trying
    // mkdir.
    if (errno != ENOENT) {
        error = "cannot reach the folder " + folder + ": " + Reason(errno);
        return false;
    }
    const std::string parent = ParentOf(folder);
    if (parent != folder && !CreateFolders(parent, error)) return false;
    // EEXIST is accepted because another process may create the same folder between the stat and
    // the mkdir.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "cannot create the folder " + folder + ": " + Reason(errno);
        return false;
    }
    return true;
}

bool QLStoreFileIO::WriteAtomically(const std::string& path, std::string_view content, std::string& error) {
    if (!CreateFolders(ParentOf(path), error)) return false;
    AtomicFileWriter::Options options;
    options.privateFile = true;
    options.onlyRegularFile = true;
    return AtomicFileWriter::WriteFile(path, content, options, error);
}

int QLStoreFileIO::RemoveLeftovers(const std::string& path) {
    const std::string folder = ParentOf(path);
    // With no slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
    // name.
    const std::string name = path.substr(path.find_last_of('/') + 1);
    // This writer's temporary files, and those of earlier versions
    // ("NAME.tmp-XXXXXX").
    const std::string prefixes[] = {AtomicFileWriter::TemporaryPrefix(path), name + ".tmp-"};
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), &::closedir);
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view candidate(entry->d_name);
        bool ours = false;
        for (const std::string& prefix : prefixes)
            ours = ours || (candidate.size() > prefix.size() && candidate.substr(0, prefix.size()) == prefix);
        if (!ours) continue;
        struct stat st {};
        // Only regular files are removed. A link or folder with a matching name is left alone, and
        // the check does not follow links.
        if (::fstatat(::dirfd(dir.get()), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (::unlinkat(::dirfd(dir.get()), entry->d_name, 0) == 0) ++removed;
    }
    return removed;
}

std::string QLStoreFileIO::MoveAside(const std::string& path, std::string& error) {
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    ::localtime_r(&now, &local);
    std::ostringstream stamp;
    stamp << std::put_time(&local, "%Y%m%d-%H%M%S");
    const std::string base = path + ".corrupt-" + stamp.str();
    std::string aside = base;
    // The first free name is used: base, then base-2, base-3 and so on.
    for (int n = 2; Taken(aside); ++n) aside = base + "-" + std::to_string(n);
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        error = "cannot rename " + path + " to " + aside + ": " + Reason(errno);
        return {};
    }
    return aside;
}
