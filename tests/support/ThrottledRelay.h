#pragma once
// A slow link for the tests: a TCP relay on a free port of 127.0.0.1 that
// passes every connection on to a server's port, moving at most a given
// number of bytes per tick in each direction. Its socket buffers are kept
// small, so that a client's transfer goes at the relay's pace rather than
// into buffers. Every connection is relayed on a thread of its own until
// either side closes; the destructor ends them all.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qltest {

class ThrottledRelay {
public:
    ThrottledRelay(int serverPort, std::size_t bytesPerTick, std::chrono::milliseconds tick);
    ~ThrottledRelay();
    ThrottledRelay(const ThrottledRelay&) = delete;
    ThrottledRelay& operator=(const ThrottledRelay&) = delete;

    // False when the relay could not be set up.
    bool Listening() const { return fd_ >= 0; }
    int Port() const { return port_; }
    // "http://127.0.0.1:PORT"
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    void Accept();
    void Relay(int client);

    int serverPort_;
    std::size_t bytesPerTick_;
    std::chrono::milliseconds tick_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::mutex lock_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace qltest
