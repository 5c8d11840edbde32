#include "tests/support/RawListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sstream>

namespace qltest {

namespace {

// Binding to port 0 on loopback lets the kernel pick a free port, which getsockname then reads
// back. On any failure the socket is closed and -1 is returned, with the port left unwritten.
int BoundSocket(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

RawListener::RawListener(std::string reply) : reply_(std::move(reply)) {
    fd_ = BoundSocket(port_);
    // A failed listen leaves fd_ at -1, so Listening() is false and no thread starts.
    if (fd_ >= 0 && ::listen(fd_, 8) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
    // The thread starts only after fd_ and port_ are final, since Serve reads fd_.
    if (fd_ >= 0) thread_ = std::thread([this] { Serve(); });
}

RawListener::~RawListener() {
    // Serve sees stop_ within one 50 ms poll. A client being read can hold the join for up to the
    // 5 s read limit.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) ::close(fd_);
}

std::vector<std::string> RawListener::Requests() const {
    std::lock_guard<std::mutex> guard(lock_);
    return requests_;
}

void RawListener::Serve() {
    while (!stop_) {
        pollfd waiting{fd_, POLLIN, 0};
        if (::poll(&waiting, 1, 50) <= 0) continue;
        const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        std::string head;
        char buffer[4096];
        // Reads until the blank line that ends the head. Any body bytes that arrive in the same
        // recv are kept with it. A 5 s silence or a closed connection ends reading early.
        while (head.find("\r\n\r\n") == std::string::npos) {
            pollfd readable{client, POLLIN, 0};
            if (::poll(&readable, 1, 5000) <= 0) break;
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            head.append(buffer, static_cast<size_t>(n));
        }
        {
            std::lock_guard<std::mutex> guard(lock_);
            // Whatever arrived is recorded, even an empty or unfinished head.
            requests_.push_back(head);
        }
        for (size_t sent = 0; sent < reply_.size();) {
            // MSG_NOSIGNAL turns a client that has gone into a failed send instead of SIGPIPE.
            const ssize_t n = ::send(client, reply_.data() + sent, reply_.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        ::shutdown(client, SHUT_RDWR);
        ::close(client);
    }
}

std::string RawListener::Reply(int status, const std::string& body) {
    // Any status other than 200 gets the reason "Answer". Reply(404, "<e/>") starts "HTTP/1.1 404
    // Answer" and carries Content-Length: 4.
    return "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Answer") +
           "\r\nContent-Type: text/xml; charset=UTF-8\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

std::vector<std::string> RawListener::HeaderLines(const std::string& head) {
    std::vector<std::string> lines;
    std::istringstream in(head);
    std::string line;
    std::getline(in, line);  // the request line
    while (std::getline(in, line)) {
        // A trailing carriage return is dropped. The first empty line ends the headers, so body
        // lines are never returned.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) break;
        lines.push_back(line);
    }
    return lines;
}

}  // namespace qltest
