#pragma once
// An exclusive lock on the storage file, shared by every process that uses
// it: an advisory lock (flock) on the file "<path>.lock" beside it, created
// with mode 0600 when missing. The lock is held while a process reads the
// file at start (and removes what interrupted writes left behind) and while
// it merges its changes into the file and writes it, so that two processes
// never write the file at once or from a stale read.
#include <chrono>
#include <string>

class QLStoreFileLock {
public:
    // How long Acquire waits for another process's lock.
    static constexpr std::chrono::seconds kWait{10};

    QLStoreFileLock() = default;
    ~QLStoreFileLock() { Release(); }
    QLStoreFileLock(const QLStoreFileLock&) = delete;
    QLStoreFileLock& operator=(const QLStoreFileLock&) = delete;

    // Locks the storage file `path` (its folder must exist); false with the
    // reason when the lock file cannot be made or the lock is not had within
    // kWait.
    bool Acquire(const std::string& path, std::string& error);
    void Release();
    bool IsHeld() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};
