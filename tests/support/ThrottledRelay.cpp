/*
 * The constructor binds a listening socket to a kernel-chosen loopback port and starts an acceptor
 * thread; each accepted client gets a thread of its own that connects to serverPort_ and copies
 * data both ways. The stop_ flag ends every loop, which notice it within one poll timeout: 50 ms
 * for the acceptor, one tick for a relay. connections_ is appended under lock_ by the acceptor and
 * joined by the destructor.
 */
#include "tests/support/ThrottledRelay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace qltest {

namespace {

// Buffers of about one block: a block can be taken whole each tick, and
// little more waits in them.
void SetSmallBuffers(int fd, std::size_t block) {
    // Capped at 1 MiB; e.g. a block of 4096 bytes asks for 4096-byte buffers, which the kernel may
    // adjust.
    const int size = static_cast<int>(std::min<std::size_t>(block, 1 << 20));
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
}

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    return address;
}

// Writes all of `data`; false when the peer has gone.
bool SendAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE; it shows up as -1 instead.
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

ThrottledRelay::ThrottledRelay(int serverPort, std::size_t bytesPerTick, std::chrono::milliseconds tick)
    : serverPort_(serverPort), bytesPerTick_(std::max<std::size_t>(bytesPerTick, 1)), tick_(tick) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return;
    SetSmallBuffers(fd_, bytesPerTick_);  // taken over by the accepted connections
    // Port 0 lets the kernel pick a free port, which getsockname reads back.
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0 || ::listen(fd_, 8) != 0) {
        ::close(fd_);
        fd_ = -1;
        return;
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { Accept(); });
}

ThrottledRelay::~ThrottledRelay() {
    stop_ = true;
    // The acceptor is joined first, so connections_ gets no new threads while it is walked.
    if (acceptor_.joinable()) acceptor_.join();
    for (std::thread& t : connections_) t.join();
    if (fd_ >= 0) ::close(fd_);
}

void ThrottledRelay::Accept() {
    while (!stop_) {
        pollfd waiting{fd_, POLLIN, 0};
        // The 50 ms timeout makes the loop recheck stop_ instead of blocking in accept.
        if (::poll(&waiting, 1, 50) <= 0) continue;
        const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        std::lock_guard<std::mutex> guard(lock_);
        connections_.emplace_back([this, client] { Relay(client); });
    }
}

void ThrottledRelay::Relay(int client) {
    const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = Loopback(serverPort_);
    if (server < 0 || ::connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (server >= 0) ::close(server);
        ::close(client);
        return;
    }
    SetSmallBuffers(server, bytesPerTick_);
    std::vector<char> buffer(bytesPerTick_);
    // Each tick, at most one block in each direction.
    bool open = true;
    while (open && !stop_) {
        const auto next = std::chrono::steady_clock::now() + tick_;
        pollfd sides[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        // Waits at most one tick for data; any poll error, an interrupted call too, ends the
        // relay.
        if (::poll(sides, 2, static_cast<int>(tick_.count())) < 0) break;
        for (int i = 0; i < 2 && open; ++i) {
            if (!(sides[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            // At most one block, read without blocking; n == 0 means that side closed, which ends
            // both.
            const ssize_t n = ::recv(sides[i].fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) continue;
            // A close, a read error other than EAGAIN or a failed send ends the relay.
            open = n > 0 && SendAll(sides[1 - i].fd, buffer.data(), static_cast<std::size_t>(n));
        }
        // Sleeping until the tick's end caps the rate, e.g. 1024 bytes per 100 ms tick is at most
        // 10240 bytes per second each way.
        std::this_thread::sleep_until(next);
    }
    ::close(server);
    ::close(client);
}

}  // namespace qltest
