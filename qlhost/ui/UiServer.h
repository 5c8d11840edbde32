#pragma once
// The local web server of `qlhost --ui`: serves the page and its API on
// 127.0.0.1 only, to requests that carry the session's token (128 random
// bits in hex, in the query as token= or in the X-QL-Token header) and name
// this server in their Host header (127.0.0.1:PORT or localhost:PORT, so
// that no other site's name can be rebound to it). Anything else is refused
// with 403 and no content.
//
// The page's files are answered on the server's threads. Everything that
// reads or changes the host goes to the host's main thread: the server's
// threads queue it as a Request, the main thread takes it with Next and
// fulfils its reply.
//
//   GET  /                the page (the token in its address)
//   GET  /page.js, /page.css
//   GET  /api/snapshot?since=N   the model as JSON (UiSnapshot)
//   POST /api/command     body: one qlhost command line
//   POST /api/answer      body: "ID BUTTON" (the question's id, the button 1 to 3)
//   POST /api/quit
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace httplib {
class Server;
}

class UiServer {
public:
    struct Reply {
        int status = 200;
        std::string contentType = "application/json";
        std::string body;
    };
    struct Request {
        enum class Kind { kSnapshot, kCommand, kAnswer, kQuit };
        Kind kind = Kind::kSnapshot;
        std::string text;  // the command line, the answer, or the snapshot's since=
        std::promise<Reply> reply;
    };

    UiServer();
    ~UiServer();
    UiServer(const UiServer&) = delete;
    UiServer& operator=(const UiServer&) = delete;

    // Makes the token and starts serving on 127.0.0.1:port (0: a free
    // port); false with the reason in `error`.
    bool Start(int port, std::string& error);
    // Stops serving; queued requests are answered 503.
    void Stop();

    int Port() const { return port_; }
    const std::string& Token() const { return token_; }
    // http://127.0.0.1:PORT/?token=TOKEN
    std::string Address() const;

    // The next queued request, waiting up to `wait`; null when none came.
    std::unique_ptr<Request> Next(std::chrono::milliseconds wait);

    // Whether `given` equals `token` (the time taken does not depend on
    // where they differ).
    static bool SameToken(std::string_view given, std::string_view token);
    // 32 hex digits from the system's random source; empty when it fails.
    static std::string MakeToken();

private:
    // Queues a request and waits for the main thread's reply.
    Reply Ask(Request::Kind kind, std::string text);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    // Set by the server's thread once its accept loop has returned.
    std::atomic<bool> listenEnded_{false};
    std::string token_;
    int port_ = 0;
    std::mutex lock_;
    std::condition_variable queued_;
    std::deque<std::unique_ptr<Request>> queue_;
    bool stopped_ = false;
};
