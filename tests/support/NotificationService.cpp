/*
 * Acts as a desktop notification server on the D-Bus bus at a given address. Start connects,
 * registers an object answering Notify on a private main context, runs that context's loop on a
 * worker thread, and claims the well-known name. Each Notify is recorded under mutex_ and answered
 * with the call count as its id. Stop quits the loop and joins the thread before unregistering,
 * closing and freeing; the destructor calls it, which also frees whatever a failed Start left.
 */
#include "tests/support/NotificationService.h"

#include <gio/gio.h>

namespace qltest {
namespace {

// Introspection data for Notify: application name, replaced id, icon, summary, body, actions,
// hints and timeout in, an id out.
constexpr const char* kInterfaceXml =
    "<node><interface name='org.freedesktop.Notifications'>"
    "<method name='Notify'>"
    "<arg type='s' direction='in'/><arg type='u' direction='in'/><arg type='s' direction='in'/>"
    "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='as' direction='in'/>"
    "<arg type='a{sv}' direction='in'/><arg type='i' direction='in'/><arg type='u' direction='out'/>"
    "</method></interface></node>";

// Runs on the worker thread. Any method other than Notify gets an UnknownMethod error.
void HandleCall(GDBusConnection*, const gchar* sender, const gchar*, const gchar*, const gchar* method,
                GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
    if (g_strcmp0(method, "Notify") != 0) {
        g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.UnknownMethod", method);
        return;
    }
    const gchar* appName = nullptr;
    const gchar* summary = nullptr;
    const gchar* body = nullptr;
    // The &s strings are borrowed from `parameters`. Null pointers skip the id, icon, actions,
    // hints and timeout.
    g_variant_get(parameters, "(&su&s&s&s@as@a{sv}i)", &appName, nullptr, nullptr, &summary, &body, nullptr,
                  nullptr, nullptr);
    auto* service = static_cast<NotificationService*>(data);
    // Ids count from 1: the first Notify is answered with 1.
    const unsigned id = service->Record({appName, summary, body, sender ? sender : ""});
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", id));
}

// Only method calls are handled; there are no property handlers.
const GDBusInterfaceVTable kVTable = {HandleCall, nullptr, nullptr, {}};

}  // namespace

NotificationService::NotificationService(std::string busAddress) : address_(std::move(busAddress)) {}

NotificationService::~NotificationService() { Stop(); }

testing::AssertionResult NotificationService::Start() {
    context_ = g_main_context_new();
    loop_ = g_main_loop_new(context_, FALSE);
    GError* error = nullptr;
    connection_ = g_dbus_connection_new_for_address_sync(
        address_.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    if (!connection_) {
        const std::string message = error ? error->message : "no connection";
        if (error) g_error_free(error);
        return testing::AssertionFailure() << "cannot connect to " << address_ << ": " << message;
    }
    // Keeps the test process alive when the bus closes the connection.
    g_dbus_connection_set_exit_on_close(connection_, FALSE);
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterfaceXml, nullptr);
    // Calls are dispatched on the context current when the object is registered.
    g_main_context_push_thread_default(context_);
    registration_ = g_dbus_connection_register_object(connection_, "/org/freedesktop/Notifications",
                                                      node->interfaces[0], &kVTable, this, nullptr, nullptr);
    g_main_context_pop_thread_default(context_);
    g_dbus_node_info_unref(node);
    // The worker runs context_ until Stop quits the loop.
    thread_ = std::thread([this] {
        g_main_context_push_thread_default(context_);
        g_main_loop_run(loop_);
        g_main_context_pop_thread_default(context_);
    });
    // RequestName: 4 = do not queue; 1 = now the primary owner.
    GVariant* reply = g_dbus_connection_call_sync(
        connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", "org.freedesktop.Notifications", 4u), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE,
        10000, nullptr, &error);
    if (!reply) {
        const std::string message = error ? error->message : "no reply";
        if (error) g_error_free(error);
        return testing::AssertionFailure() << "RequestName failed: " << message;
    }
    guint32 result = 0;
    g_variant_get(reply, "(u)", &result);
    g_variant_unref(reply);
    // 1 means primary owner. Any other answer, such as the name already being owned, fails.
    if (result != 1) return testing::AssertionFailure() << "the name is not ours: " << result;
    return testing::AssertionSuccess();
}

void NotificationService::Stop() {
    // The loop must quit before the join, or the join never returns. joinable is false when Start
    // never got as far as the thread.
    if (thread_.joinable()) {
        g_main_loop_quit(loop_);
        thread_.join();
    }
    if (connection_) {
        if (registration_) g_dbus_connection_unregister_object(connection_, registration_);
        registration_ = 0;
        g_dbus_connection_close_sync(connection_, nullptr, nullptr);
        g_object_unref(connection_);
        connection_ = nullptr;
    }
    // The loop and context are freed only after the thread that used them has ended.
    if (loop_) g_main_loop_unref(loop_);
    loop_ = nullptr;
    if (context_) g_main_context_unref(context_);
    context_ = nullptr;
}

// Returns a copy, so the caller can read it without holding the lock while the worker keeps
// recording.
std::vector<NotificationService::Call> NotificationService::Calls() const {
    const std::lock_guard lock(mutex_);
    return calls_;
}

// Called on the worker thread. The lock pairs it with Calls on the test thread.
unsigned NotificationService::Record(Call call) {
    const std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
    return static_cast<unsigned>(calls_.size());
}

}  // namespace qltest
