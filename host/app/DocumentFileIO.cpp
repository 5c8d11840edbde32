#include "host/app/DocumentFileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace {

std::string Reason(int err) { return std::error_code(err, std::generic_category()).message(); }

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes now; false (errno set) when closing reports an error.
    bool Close() {
        if (fd_ < 0) return true;
        const int r = ::close(fd_);
        fd_ = -1;
        return r == 0;
    }

private:
    int fd_;
};

std::atomic<unsigned> gTempCounter{0};

}  // namespace

bool DocumentFileIO::ReadFile(const std::string& path, std::string& content, std::string& error) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        error = "cannot open " + path + ": " + Reason(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        error = "cannot read " + path + ": " + Reason(errno);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        error = "cannot open " + path + ": it is a folder";
        return false;
    }
    std::string data;
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = "cannot read " + path + ": " + Reason(errno);
            return false;
        }
        if (n == 0) break;
        if (data.size() + static_cast<size_t>(n) > kMaxFileSize) {
            error = "cannot open " + path + ": the file is larger than " + std::to_string(kMaxFileSize >> 20) + " MiB";
            return false;
        }
        data.append(buffer, static_cast<size_t>(n));
    }
    content = std::move(data);
    return true;
}

bool DocumentFileIO::WriteAtomically(const std::string& path, std::string_view content, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        error = "cannot save to " + path + ": it is a folder";
        return false;
    }

    std::string temp;
    int fdNumber = -1;
    for (int attempt = 0; attempt < 100 && fdNumber < 0; ++attempt) {
        temp = (folder / ("." + target.filename().string() + ".saving-" + std::to_string(::getpid()) + "-" +
                          std::to_string(gTempCounter++)))
                   .string();
        fdNumber = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fdNumber < 0 && errno != EEXIST) break;
    }
    if (fdNumber < 0) {
        error = "cannot save to " + path + ": " + Reason(errno);
        return false;
    }
    FileDescriptor fd(fdNumber);
    auto failWith = [&](const std::string& step, int err) {
        fd.Close();
        ::unlink(temp.c_str());
        error = "cannot save to " + path + ": " + step + ": " + Reason(err);
        return false;
    };
    if (exists && ::fchmod(fd.get(), existing.st_mode & 07777) != 0) return failWith("setting permissions", errno);
    size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd.get(), content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failWith("writing", errno);
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd.get()) != 0) return failWith("flushing", errno);
    if (!fd.Close()) return failWith("closing", errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) return failWith("replacing the file", errno);
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());  // best effort: the rename is done
    return true;
}
