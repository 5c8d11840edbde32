#pragma once
// The platform's desktop notifications: a short message (a summary and a
// body) that the desktop's notification service shows, sent as
// org.freedesktop.Notifications.Notify on a D-Bus message bus (the user's
// session bus unless an address is given).
//
// Both texts are plain text: the body is escaped before it is sent, since
// notification services may read a body as markup, and text that is not
// UTF-8 is made so. Sending never fails for the caller and never holds up
// the caller's thread: Notify queues the message and returns; one thread of
// the notifier, started with the first message, connects once, keeps that
// connection for later messages and makes each call with a short time-out.
// Without a bus, without a notification service on it, or on any error the
// message is dropped. No bus is ever started for it ("autolaunch:"
// addresses are refused) and no program is run.
//
// Notify, Flush and Install may be called from any thread.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

typedef struct _GCancellable GCancellable;

class DesktopNotifier {
public:
    // `busAddress` is a D-Bus address; empty means the user's session bus
    // (SessionBusAddress(), read when the first message is sent).
    explicit DesktopNotifier(std::string busAddress = {});
    // Delivers what is queued for a short while at most, then stops.
    ~DesktopNotifier();
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    // The notifier the host offers: the one installed, else one on the
    // user's session bus made at first use.
    static DesktopNotifier& Session();
    // Installs the notifier Session() answers (not owned); null goes back to
    // the session bus's. Answers the previous one.
    static DesktopNotifier* Install(DesktopNotifier* notifier);

    // Queues a notification with the application name `appName`.
    void Notify(const std::string& appName, const std::string& summary, const std::string& body);
    // Waits until every notification queued so far was delivered or dropped.
    void Flush();

    // The session bus's address: DBUS_SESSION_BUS_ADDRESS when set, else
    // the socket $XDG_RUNTIME_DIR/bus when there is one, else "" (no bus).
    static std::string SessionBusAddress();
    // `text` as notification markup that shows it as it is (&, <, >, quotes
    // escaped) and as valid UTF-8.
    static std::string EscapeMarkup(const std::string& text);

private:
    struct Message {
        std::string appName;
        std::string summary;
        std::string body;
    };
    void Run();

    std::string address_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Message> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    GCancellable* cancellable_;  // ends the thread's connecting and calls when it stops
    std::thread thread_;
};
