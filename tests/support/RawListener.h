#pragma once
// A bare TCP listener on 127.0.0.1 for the tests that must see a request's
// bytes as they were sent (the order of header lines, what a client sends a
// proxy): it takes each connection, reads the request head, records it and
// answers the fixed reply it was given, then closes the connection.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qltest {

class RawListener {
public:
    // `reply`: the complete answer (status line, header lines, body).
    explicit RawListener(std::string reply);
    ~RawListener();
    RawListener(const RawListener&) = delete;
    RawListener& operator=(const RawListener&) = delete;

    // False when the listener could not be set up.
    bool Listening() const { return fd_ >= 0; }
    int Port() const { return port_; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // The request heads received so far, each up to and including its blank line.
    std::vector<std::string> Requests() const;

    // An HTTP/1.1 answer with this status and an XML body.
    static std::string Reply(int status, const std::string& body);
    // The header lines of a request head, without the request line.
    static std::vector<std::string> HeaderLines(const std::string& head);

private:
    void Serve();

    int fd_ = -1;
    int port_ = 0;
    std::string reply_;
    std::atomic<bool> stop_{false};
    mutable std::mutex lock_;
    std::vector<std::string> requests_;
    std::thread thread_;
};


}  // namespace qltest
