/*
 * Sends desktop notifications over D-Bus from one worker thread. Notify appends to a mutex-guarded
 * queue and starts the worker with the first message. Run takes one message at a time, sets busy_
 * while it sends outside the lock, and signals changed_ after each one. Flush and the destructor
 * wait on that signal. The worker resolves the bus address once and connects lazily. The
 * destructor drains for at most kDrainTime, sets stopping_, discards the rest, and cancels any
 * call in flight before it joins.
 */
#include "host/sdk/DesktopNotifier.h"

#include <gio/gio.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

// A notification service answers at once; one that does not is given up on.
constexpr int kCallTimeoutMs = 2000;
// How long the destructor lets queued messages go out before it stops.
constexpr std::chrono::milliseconds kDrainTime(3000);

// The notifier Session() answers when this is non-null. It is atomic because Install and Session
// may run on any thread.
std::atomic<DesktopNotifier*> gInstalled{nullptr};

using Connection = std::unique_ptr<GDBusConnection, void (*)(gpointer)>;

bool IsAutolaunch(const std::string& address) {
    // An address is a list of "transport:key=value,..." entries separated by ';'.
    std::size_t start = 0;
    // Checks each ';'-separated entry in turn and stops after the entry that has no ';' after it.
    // "unix:path=/x;autolaunch:" is refused because of its second entry.
    while (start <= address.size()) {
        const std::size_t end = address.find(';', start);
        const std::string entry = address.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // rfind with position 0 is a prefix test.
        if (entry.rfind("autolaunch:", 0) == 0) return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

Connection Connect(const std::string& address, GCancellable* cancellable) {
    Connection none(nullptr, g_object_unref);
    // Empty, autolaunch and malformed addresses give no connection, so no bus is ever started.
    if (address.empty() || IsAutolaunch(address) || !g_dbus_is_supported_address(address.c_str(), nullptr))
        return none;
    GError* error = nullptr;
    GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, cancellable, &error);
    // The error's detail is discarded; a failure shows only as a null connection.
    if (error) g_error_free(error);
    if (!connection) return none;
    // The bus going away must not end the host (GDBus's default on close).
    g_dbus_connection_set_exit_on_close(connection, FALSE);
    return Connection(connection, g_object_unref);
}

void Send(GDBusConnection* connection, const std::string& appName, const std::string& summary,
          const std::string& body, GCancellable* cancellable) {
    const std::string name = DesktopNotifier::EscapeMarkup(appName);
    const std::string title = DesktopNotifier::EscapeMarkup(summary);
    const std::string text = DesktopNotifier::EscapeMarkup(body);
    // Notify(app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout):
    // a new notification, no icon or actions, the service's own display time.
    GVariant* parameters = g_variant_new("(susssasa{sv}i)", name.c_str(), 0u, "", title.c_str(), text.c_str(),
                                         nullptr, nullptr, -1);
    // call_sync takes over the floating parameters variant. The reply holds the new notification's
    // ID and is not used. Errors such as a missing service or the time-out are only freed.
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(connection, "org.freedesktop.Notifications",
                                                  "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
                                                  "Notify", parameters, G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE,
                                                  kCallTimeoutMs, cancellable, &error);
    if (reply) g_variant_unref(reply);
    if (error) g_error_free(error);
}

}  // namespace

DesktopNotifier::DesktopNotifier(std::string busAddress)
    : address_(std::move(busAddress)), cancellable_(g_cancellable_new()) {}

DesktopNotifier::~DesktopNotifier() {
    {
        std::unique_lock lock(mutex_);
        // Waits at most kDrainTime for the queue to empty and for the message in flight to finish.
        // Whatever is still queued after that is discarded.
        changed_.wait_for(lock, kDrainTime, [this] { return queue_.empty() && !busy_; });
        stopping_ = true;
        queue_.clear();
    }
    changed_.notify_all();
    // Cancelling after the lock is released aborts a pending connect or call, so join does not
    // wait out kCallTimeoutMs.
    g_cancellable_cancel(cancellable_);
    if (thread_.joinable()) thread_.join();
    g_object_unref(cancellable_);
    DesktopNotifier* self = this;
    // Clears the installed pointer only when it points at this notifier; a different installed
    // notifier stays.
    gInstalled.compare_exchange_strong(self, nullptr);
}

DesktopNotifier& DesktopNotifier::Session() {
    if (DesktopNotifier* installed = gInstalled.load()) return *installed;
    // Built at the first call with an empty address, so it sends on the session bus.
    static DesktopNotifier session;
    return session;
}

// Answers the previous pointer. Ownership stays with the caller.
DesktopNotifier* DesktopNotifier::Install(DesktopNotifier* notifier) { return gInstalled.exchange(notifier); }

void DesktopNotifier::Notify(const std::string& appName, const std::string& summary, const std::string& body) {
    {
        const std::lock_guard lock(mutex_);
        // Once destruction has begun, new messages are dropped.
        if (stopping_) return;
        queue_.push_back(Message{appName, summary, body});
        // The worker starts under the lock with the first message. After that it stays joinable
        // until the destructor joins it, so only one worker is created.
        if (!thread_.joinable()) thread_ = std::thread(&DesktopNotifier::Run, this);
    }
    changed_.notify_all();
}

void DesktopNotifier::Flush() {
    std::unique_lock lock(mutex_);
    // Also returns once stopping_ is set, so a flush that races the destructor does not hang.
    changed_.wait(lock, [this] { return stopping_ || (queue_.empty() && !busy_); });
}

void DesktopNotifier::Run() {
    Connection connection(nullptr, g_object_unref);
    bool addressRead = false;
    std::string address;
    std::unique_lock lock(mutex_);
    while (true) {
        // Sleeps until a message arrives or stopping_ is set. stopping_ wins over messages still
        // queued.
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) break;
        const Message message = std::move(queue_.front());
        queue_.pop_front();
        // busy_ covers a message between pop and delivery, so Flush and the destructor do not take
        // an empty queue as done while it is still being sent.
        busy_ = true;
        // The lock is released for the slow D-Bus work, so Notify never waits on a send.
        lock.unlock();
        if (!addressRead) {
            // The address is resolved on the worker at the first message, not in the constructor.
            address = address_.empty() ? SessionBusAddress() : address_;
            addressRead = true;
        }
        // One connection for every message; made again only when the bus
        // closed it.
        if (!connection || g_dbus_connection_is_closed(connection.get()))
            connection = Connect(address, cancellable_);
        // Without a connection the message is dropped, and the next message tries Connect again.
        if (connection) Send(connection.get(), message.appName, message.summary, message.body, cancellable_);
        lock.lock();
        busy_ = false;
        // Wakes Flush and the destructor, which wait for an empty queue with busy_ false.
        changed_.notify_all();
    }
    lock.unlock();
    // Closes on the worker thread before the unique_ptr drops its reference.
    if (connection && !g_dbus_connection_is_closed(connection.get()))
        g_dbus_connection_close_sync(connection.get(), nullptr, nullptr);
}

std::string DesktopNotifier::SessionBusAddress() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // An empty variable counts as unset.
    if (address && *address) return address;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return {};
    const std::string socket = std::string(runtime) + "/bus";
    struct stat info {};
    // Only an existing socket counts; a missing path or a regular file gives "".
    if (::stat(socket.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode)) return {};
    // The socket path is escaped as a D-Bus address value, so a ',' or ';' in it cannot split the
    // address.
    gchar* escaped = g_dbus_address_escape_value(socket.c_str());
    std::string result = std::string("unix:path=") + escaped;
    g_free(escaped);
    return result;
}

std::string DesktopNotifier::EscapeMarkup(const std::string& text) {
    // Invalid bytes are replaced first, so the escaper gets valid UTF-8. It then turns &, <, > and
    // quotes into entities, so "a<b" becomes "a&lt;b".
    gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    gchar* escaped = g_markup_escape_text(valid, -1);
    std::string result(escaped);
    g_free(escaped);
    g_free(valid);
    return result;
}
