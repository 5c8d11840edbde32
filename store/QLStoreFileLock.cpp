/*
 * Takes the exclusive flock on the lock file beside the storage file by polling. So when another
 * process holds the lock, Acquire waits up to kWait instead of blocking.
 */
#include "store/QLStoreFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

bool QLStoreFileLock::Acquire(const std::string& path, std::string& error) {
    Release();
    const std::string lockPath = path + ".lock";
    // O_NOFOLLOW refuses a symbolic link at the lock path. The descriptor is kept only once the
    // lock is held and is closed on every failure.
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        error = "cannot open the lock file " + lockPath + ": " + std::strerror(errno);
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + kWait;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return true;
        }
        const int err = errno;
        // A busy lock or an interrupted call is retried every 5 ms until the deadline; any other
        // error fails at once.
        if (err != EWOULDBLOCK && err != EINTR) {
            ::close(fd);
            error = "cannot lock " + lockPath + ": " + std::strerror(err);
            return false;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            error = "another program has kept " + lockPath + " locked for more than " +
                    std::to_string(kWait.count()) + " seconds";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void QLStoreFileLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing lets go of the lock
    fd_ = -1;
}
