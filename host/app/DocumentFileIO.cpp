/*
 * Reads and writes whole document files with POSIX calls and turns each failure into a text that
 * names the path and the errno reason. FileDescriptor closes its descriptor when it goes out of
 * scope, so every early return in ReadFile releases the file. Writing itself is handed to
 * AtomicFileWriter.
 */
#include "host/app/DocumentFileIO.h"

#include "host/sdk/AtomicFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
        // A second Close, including the one the destructor makes, does nothing because fd_ was set
        // to -1.
        if (fd_ < 0) return true;
        const int r = ::close(fd_);
        fd_ = -1;
        return r == 0;
    }

private:
    int fd_;
};

}  // namespace

bool DocumentFileIO::ReadFile(const std::string& path, std::string& content, std::string& error) {
    AtomicFileWriter::RemoveLeftoversOfDeadProcesses(path);
    // Non-blocking, so that a FIFO at the path cannot hold the open.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        error = "cannot open " + path + ": " + Reason(errno);
        return false;
    }
    // fstat on the open descriptor checks the very file that will be read, rather than whatever
    // the path names later.
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        error = "cannot read " + path + ": " + Reason(errno);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        error = "cannot open " + path + ": it is a folder";
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "cannot open " + path + ": it is not a regular file";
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
        // The limit is checked before appending, so a file of exactly kMaxFileSize bytes is
        // accepted and one more byte fails. The message shifts the limit right by 20 bits and so
        // shows 256.
        if (data.size() + static_cast<size_t>(n) > kMaxFileSize) {
            error = "cannot open " + path + ": the file is larger than " + std::to_string(kMaxFileSize >> 20) + " MiB";
            return false;
        }
        data.append(buffer, static_cast<size_t>(n));
    }
    content = std::move(data);
    return true;
}

bool DocumentFileIO::WriteAtomically(const std::string& path, std::string_view content, std::string& error,
                                     bool* noSpace) {
    AtomicFileWriter::RemoveLeftoversOfDeadProcesses(path);
    struct stat existing {};
    // A missing file is not an error here; only an existing folder is refused before the writer
    // runs.
    if (::stat(path.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) {
        error = "cannot save to " + path + ": it is a folder";
        return false;
    }
    std::string why;
    if (AtomicFileWriter::WriteFile(path, content, AtomicFileWriter::Options{}, why, noSpace)) return true;
    error = "cannot save to " + path + ": " + why;
    return false;
}
