#pragma once
// A stand-in desktop notification service on a bus the test names (a
// PrivateSessionBus): it owns org.freedesktop.Notifications, answers each
// Notify call with a new id and records the call's texts and its sender,
// which the test reads. Runs on a thread of its own from Start() until
// Stop() or the destructor.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef struct _GDBusConnection GDBusConnection;
typedef struct _GMainContext GMainContext;
typedef struct _GMainLoop GMainLoop;

namespace qltest {

class NotificationService {
public:
    struct Call {
        std::string appName;
        std::string summary;
        std::string body;
        std::string sender;  // the caller's unique name on the bus
    };

    explicit NotificationService(std::string busAddress);
    ~NotificationService();
    NotificationService(const NotificationService&) = delete;
    NotificationService& operator=(const NotificationService&) = delete;

    // Connects, offers the interface and owns the service's name.
    testing::AssertionResult Start();
    void Stop();

    // The Notify calls answered so far, oldest first.
    std::vector<Call> Calls() const;

    // Records a call (the service's thread).
    unsigned Record(Call call);

private:
    std::string address_;
    GMainContext* context_ = nullptr;
    GMainLoop* loop_ = nullptr;
    GDBusConnection* connection_ = nullptr;
    unsigned registration_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
};

}  // namespace qltest
