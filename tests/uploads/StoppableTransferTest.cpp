// QLStoppableTransfer on its own: a stop ends a transfer that libcurl would
// otherwise wait on for ever (a peer that takes the connection and never
// answers, no progress callback, no time limit), the handle is free again
// afterwards, and the transfer's own result codes come through unchanged.
#include <arpa/inet.h>
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <memory>
#include <string>
#include <thread>

#include "quillonui/net/QLConnection.h"
#include "quillonui/net/QLStoppableTransfer.h"
#include "quillonui/net/QLUploadStop.h"
#include "tests/support/LoopbackPorts.h"

namespace {

// A port of 127.0.0.1 whose connections the system completes and nobody
// ever accepts: a request sent there is never answered.
class SilentPeer {
public:
    SilentPeer() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd_, 4) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
    }
    ~SilentPeer() {
        if (fd_ >= 0) close(fd_);
    }
    SilentPeer(const SilentPeer&) = delete;
    SilentPeer& operator=(const SilentPeer&) = delete;

    int Port() const { return port_; }

private:
    int fd_;
    int port_ = 0;
};

struct EasyCleanup {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

// Tells the waiting test that the transfer opened its connection.
int SignalOpened(void* opened, curl_socket_t, curlsocktype) {
    static_cast<std::promise<void>*>(opened)->set_value();
    return CURL_SOCKOPT_OK;
}

class StoppableTransferTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { QLConnection::GlobalInit(); }
    void SetUp() override { QLUploadStop::Clear(); }
    void TearDown() override { QLUploadStop::Clear(); }

    std::unique_ptr<CURL, EasyCleanup> handle_{curl_easy_init()};
};

TEST_F(StoppableTransferTest, AStopEndsATransferThePeerNeverAnswers) {
    SilentPeer peer;
    ASSERT_NE(peer.Port(), 0);
    ASSERT_TRUE(handle_);
    CURL* handle = handle_.get();
    const std::string url = "http://127.0.0.1:" + std::to_string(peer.Port()) + "/never";
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROXY, "");
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 1L);  // nothing but the transfer's loop can see the stop
    // Only so that a broken stop fails the test instead of hanging it.
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, 60L);
    std::promise<void> opened;
    curl_easy_setopt(handle, CURLOPT_SOCKOPTFUNCTION, SignalOpened);
    curl_easy_setopt(handle, CURLOPT_SOCKOPTDATA, &opened);
    std::thread stopper([future = opened.get_future()] {
        future.wait();
        QLUploadStop::Request();
    });

    QLStoppableTransfer transfer;
    EXPECT_EQ(transfer.Perform(handle), CURLE_ABORTED_BY_CALLBACK);
    stopper.join();

    // The handle left the transfer: it runs again, here to a closed port,
    // whose failure comes through as the transfer's own.
    QLUploadStop::Clear();
    curl_easy_setopt(handle, CURLOPT_SOCKOPTFUNCTION, nullptr);
    curl_easy_setopt(handle, CURLOPT_URL, qltest::UnusedServerURL().c_str());
    EXPECT_EQ(transfer.Perform(handle), CURLE_COULDNT_CONNECT);
}

TEST_F(StoppableTransferTest, WithoutAHandleItFailsAtOnce) {
    EXPECT_EQ(QLStoppableTransfer().Perform(nullptr), CURLE_FAILED_INIT);
}

}  // namespace
