#include "qlhost/ui/UiServer.h"

#include <sys/random.h>

#include <httplib.h>

#include "qlhost/ui/UiPage.h"

namespace {

// How long a request waits for the main thread (a command may run long:
// a send waits for its upload).
constexpr auto kReplyWait = std::chrono::minutes(10);

// Each route's answer forbids caching, content sniffing, framing, and any script or style not
// served by this server.
void SetCommonHeaders(httplib::Response& res) {
    res.set_header("Cache-Control", "no-store");
    res.set_header("X-Content-Type-Options", "nosniff");
    // The page's address holds the token: no page it links to may learn it.
    res.set_header("Referrer-Policy", "no-referrer");
    res.set_header("X-Frame-Options", "DENY");
    res.set_header("Content-Security-Policy",
                   "default-src 'none'; script-src 'self'; style-src 'self'; connect-src 'self'; "
                   "img-src 'self' data:; base-uri 'none'; form-action 'none'; frame-ancestors 'none'");
}

}  // namespace

UiServer::UiServer() = default;

UiServer::~UiServer() { Stop(); }

bool UiServer::SameToken(std::string_view given, std::string_view token) {
    // An empty token matches nothing, so a server without a token refuses every request.
    if (token.empty() || given.size() != token.size()) return false;
    unsigned char diff = 0;
    for (size_t i = 0; i < token.size(); ++i)
        diff = static_cast<unsigned char>(diff | (static_cast<unsigned char>(given[i]) ^ static_cast<unsigned char>(token[i])));
    return diff == 0;
}

std::string UiServer::MakeToken() {
    unsigned char bytes[16];
    size_t got = 0;
    while (got < sizeof bytes) {
        // getrandom may return fewer bytes than asked or be interrupted; the loop keeps reading
        // until all 16 bytes arrive.
        const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::string();
        }
        got += static_cast<size_t>(n);
    }
    static const char kHex[] = "0123456789abcdef";
    std::string token;
    // Each byte becomes two lowercase hex digits, high nibble first, giving 32 characters.
    for (unsigned char b : bytes) {
        token += kHex[b >> 4];
        token += kHex[b & 0xf];
    }
    return token;
}

std::string UiServer::Address() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/?token=" + token_;
}

bool UiServer::Start(int port, std::string& error) {
    token_ = MakeToken();
    if (token_.empty()) {
        error = "cannot read the system's random source for the page's token";
        return false;
    }
    server_ = std::make_unique<httplib::Server>();
    httplib::Server& s = *server_;

    s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        const std::string host = req.get_header_value("Host");
        const std::string portText = ":" + std::to_string(port_);
        const bool hostOk = host == "127.0.0.1" + portText || host == "localhost" + portText;
        const std::string given =
            req.has_header("X-QL-Token") ? req.get_header_value("X-QL-Token") : req.get_param_value("token");
        if (hostOk && SameToken(given, token_)) return httplib::Server::HandlerResponse::Unhandled;
        res.status = 403;
        res.set_header("Cache-Control", "no-store");
        return httplib::Server::HandlerResponse::Handled;
    });

    s.Get("/", [this](const httplib::Request&, httplib::Response& res) {
        SetCommonHeaders(res);
        res.set_content(UiPage::Html(token_), "text/html; charset=utf-8");
    });
    s.Get("/page.js", [](const httplib::Request&, httplib::Response& res) {
        SetCommonHeaders(res);
        res.set_content(std::string(UiPage::Script()), "text/javascript; charset=utf-8");
    });
    s.Get("/page.css", [](const httplib::Request&, httplib::Response& res) {
        SetCommonHeaders(res);
        res.set_content(std::string(UiPage::Style()), "text/css; charset=utf-8");
    });
    auto api = [this](Request::Kind kind, bool bodyText) {
        return [this, kind, bodyText](const httplib::Request& req, httplib::Response& res) {
            SetCommonHeaders(res);
            // Snapshot passes its since parameter; the POST routes pass their body.
            Reply reply = Ask(kind, bodyText ? req.body : req.get_param_value("since"));
            res.status = reply.status;
            res.set_content(reply.body, reply.contentType.c_str());
        };
    };
    s.Get("/api/snapshot", api(Request::Kind::kSnapshot, false));
    s.Post("/api/command", api(Request::Kind::kCommand, true));
    s.Post("/api/answer", api(Request::Kind::kAnswer, true));
    s.Post("/api/quit", api(Request::Kind::kQuit, true));

    if (port == 0) {
        // bind_to_any_port answers the chosen port, or a negative value when it fails.
        port_ = s.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) {
            error = "cannot listen on 127.0.0.1";
            return false;
        }
    } else {
        if (!s.bind_to_port("127.0.0.1", port)) {
            error = "cannot listen on 127.0.0.1:" + std::to_string(port);
            return false;
        }
        port_ = port;
    }
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        listenEnded_ = true;
    });
    // The server's stop() does nothing until its accept loop runs, so a stop
    // that came earlier (a SIGTERM right after the address was printed)
    // would leave the loop waiting for a connection for ever: the address is
    // given out only once the loop runs.
    while (!server_->is_running() && !listenEnded_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void UiServer::Stop() {
    std::deque<std::unique_ptr<Request>> left;
    {
        std::lock_guard g(lock_);
        stopped_ = true;
        left.swap(queue_);
    }
    // Replies are set outside the lock; each waiting Ask then returns 503 at once.
    for (auto& r : left) r->reply.set_value(Reply{503, "text/plain", "qlhost has ended"});
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
}

UiServer::Reply UiServer::Ask(Request::Kind kind, std::string text) {
    auto request = std::make_unique<Request>();
    request->kind = kind;
    request->text = std::move(text);
    std::future<Reply> reply = request->reply.get_future();
    {
        std::lock_guard g(lock_);
        // Checked under the same lock Stop takes, so a request is either queued before Stop swaps
        // the queue or refused here.
        if (stopped_) return Reply{503, "text/plain", "qlhost has ended"};
        queue_.push_back(std::move(request));
    }
    queued_.notify_one();
    // A reply that is not ready in time answers 503 while the request stays queued; the main
    // thread's later reply then goes to a future that no one reads.
    if (reply.wait_for(kReplyWait) != std::future_status::ready) return Reply{503, "text/plain", "qlhost is busy"};
    return reply.get();
}

std::unique_ptr<UiServer::Request> UiServer::Next(std::chrono::milliseconds wait) {
    std::unique_lock g(lock_);
    // The predicate guards against spurious wakeups; null is returned when the wait ends with the
    // queue still empty.
    if (!queued_.wait_for(g, wait, [this] { return !queue_.empty(); })) return nullptr;
    std::unique_ptr<Request> r = std::move(queue_.front());
    queue_.pop_front();
    return r;
}
