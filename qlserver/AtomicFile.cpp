/*
 * Write creates a uniquely named temporary file beside the target, writes all of the content,
 * fsyncs, closes, renames it over the target, then fsyncs the containing folder. Any failing step
 * removes the temporary file and reports an error built by Describe from errno. SyncFile and
 * SyncFolder share SyncPath, which opens the path read-only just to fsync it.
 */
#include "qlserver/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace qlserver {
namespace {

std::string Describe(const char* what, const std::filesystem::path& path) {
    // Must be called right after the failing call, while errno still holds that call's error.
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

bool SyncPath(const std::filesystem::path& path, int flags, std::string& error) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) {
        error = Describe("cannot open", path);
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    if (!ok) error = Describe("cannot flush", path);
    ::close(fd);
    return ok;
}

}  // namespace

bool AtomicFile::SyncFile(const std::filesystem::path& file, std::string& error) {
    return SyncPath(file, O_RDONLY, error);
}

bool AtomicFile::SyncFolder(const std::filesystem::path& folder, std::string& error) {
    return SyncPath(folder, O_RDONLY | O_DIRECTORY, error);
}

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view content, std::string& error) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temp = file;
    // The pid plus a per-process counter keeps temporary names distinct across processes and
    // concurrent calls. O_EXCL makes creation fail rather than reuse a leftover file.
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Describe("cannot create", temp);
        return false;
    }
    bool ok = true;
    std::size_t done = 0;
    while (ok && done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        // An interrupted write is retried. A write of zero bytes is treated as an error, so the
        // loop cannot spin.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = Describe("cannot write", temp);
            ok = false;
        } else {
            done += static_cast<std::size_t>(n);
        }
    }
    if (ok && ::fsync(fd) != 0) {
        error = Describe("cannot flush", temp);
        ok = false;
    }
    // close is checked even after fsync because it can report a write failure. Its error is kept
    // only when nothing failed before.
    if (::close(fd) != 0 && ok) {
        error = Describe("cannot close", temp);
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
        error = Describe("cannot rename onto", file);
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // A bare file name has an empty parent_path, so the current folder is synced instead.
    return SyncFolder(file.parent_path().empty() ? "." : file.parent_path(), error);
}

}  // namespace qlserver
