#include "store/QLStoreFileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <iomanip>
#include <sstream>
#include <vector>

namespace {

std::string Reason(int err) { return std::strerror(err); }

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
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

QLStoreFileIO::ReadStatus QLStoreFileIO::ReadFile(const std::string& path, std::string& content, std::string& error) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        if (errno == ENOENT) return ReadStatus::kMissing;
        error = "cannot open " + path + ": " + Reason(errno);
        return ReadStatus::kFailed;
    }
    struct stat st {};
    if (::fstat(fd.Get(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0)
        (void)::fchmod(fd.Get(), st.st_mode & 0700);  // best effort: the next save makes it 0600 anyway
    std::string text;
    std::vector<char> buffer(64 * 1024);
    for (;;) {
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
    if (errno != ENOENT) {
        error = "cannot reach the folder " + folder + ": " + Reason(errno);
        return false;
    }
    const std::string parent = ParentOf(folder);
    if (parent != folder && !CreateFolders(parent, error)) return false;
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "cannot create the folder " + folder + ": " + Reason(errno);
        return false;
    }
    return true;
}

bool QLStoreFileIO::WriteAtomically(const std::string& path, std::string_view content, std::string& error) {
    const std::string folder = ParentOf(path);
    if (!CreateFolders(folder, error)) return false;

    std::string temp = path + ".tmp-XXXXXX";
    FileDescriptor fd(::mkostemp(temp.data(), O_CLOEXEC));  // mode 0600
    if (fd.Get() < 0) {
        error = "cannot create a temporary file in " + folder + ": " + Reason(errno);
        return false;
    }
    const auto failed = [&](const std::string& step, int err) {
        error = step + " " + temp + ": " + Reason(err);
        ::unlink(temp.c_str());
        return false;
    };
    if (::fchmod(fd.Get(), 0600) != 0) return failed("cannot restrict the access of", errno);
    size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd.Get(), content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failed("cannot write", errno);
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd.Get()) != 0) return failed("cannot flush", errno);
    if (const int err = fd.Close(); err != 0) return failed("cannot close", err);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        error = "cannot replace " + path + ": " + Reason(err);
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable. The file is already in place, so a
    // folder that cannot be flushed (some file systems refuse) is no failure.
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() >= 0) (void)::fsync(dir.Get());
    return true;
}

std::string QLStoreFileIO::MoveAside(const std::string& path, std::string& error) {
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    ::localtime_r(&now, &local);
    std::ostringstream stamp;
    stamp << std::put_time(&local, "%Y%m%d-%H%M%S");
    const std::string base = path + ".corrupt-" + stamp.str();
    std::string aside = base;
    for (int n = 2; Taken(aside); ++n) aside = base + "-" + std::to_string(n);
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        error = "cannot rename " + path + " to " + aside + ": " + Reason(errno);
        return {};
    }
    return aside;
}
