// QLSecretStore on the desktop keyring, through libsecret.
#include <libsecret/secret.h>
#include <sys/stat.h>

#include <cstdlib>

#include "store/QLSecretStore.h"

namespace {

// Our own schema: one item per field, server and user.
const SecretSchema* Schema() {
    // A function-local static gives one schema object shared by every call; the attribute list
    // ends with a null-named entry, which libsecret uses as its terminator.
    static const SecretSchema schema = {
        "org.quillon.ui.Password",
        SECRET_SCHEMA_NONE,
        {
            {"field", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"server", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"user", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &schema;
}

// Frees a GError when it goes; Message() gives its text.
class Error {
public:
    Error() = default;
    ~Error() { if (error_) g_error_free(error_); }
    // Copying is deleted so that each GError is freed once only.
    Error(const Error&) = delete;
    Error& operator=(const Error&) = delete;
    GError** Out() { return &error_; }
    bool Set() const { return error_ != nullptr; }
    std::string Message() const { return error_ && error_->message ? error_->message : "unknown error"; }

private:
    GError* error_ = nullptr;
};

template <class T>
struct GObjectUnref {
    // Deleter for std::unique_ptr that drops one GObject reference and skips null.
    void operator()(T* p) const { if (p) g_object_unref(p); }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref<T>>;

// A session bus this process could reach without starting one: the address
// in the environment, or the user's bus socket.
bool SessionBusKnown() {
    // Any non-empty address in the environment counts, without being checked.
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        struct stat st {};
        // With only XDG_RUNTIME_DIR set, the bus counts as known when runtime/bus is a socket,
        // e.g. XDG_RUNTIME_DIR=/run/user/1000 checks /run/user/1000/bus.
        return ::stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
    }
    return false;
}

class KeyringSecretStore final : public QLSecretStore {
public:
    std::string Describe() const override { return "the desktop keyring"; }

    bool Lookup(const QLSecretKey& key, std::string& value, bool& found, std::string& error) override {
        Error e;
        // The attributes are name/value pairs ended by nullptr; an item is found only when all
        // three of field, server and user match.
        gchar* secret = secret_password_lookup_sync(Schema(), nullptr, e.Out(), "field", key.field.c_str(), "server",
                                                    key.server.c_str(), "user", key.user.c_str(), nullptr);
        // An error wins over any result, and `found` and `value` are left as they were.
        if (e.Set()) {
            error = e.Message();
            return false;
        }
        found = secret != nullptr;
        value = found ? secret : "";
        // The secret is libsecret's own allocation and is given back through secret_password_free
        // after its text is copied into `value`.
        if (secret) secret_password_free(secret);
        return true;
    }

    bool Store(const QLSecretKey& key, const std::string& value, std::string& error) override {
        Error e;
        // The label is what keyring tools show, e.g. "Quillon Password for designer at host:21".
        const std::string label = "Quillon " + key.field + " for " + key.user + " at " + key.server;
        const gboolean ok = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                                       value.c_str(), nullptr, e.Out(), "field", key.field.c_str(),
                                                       "server", key.server.c_str(), "user", key.user.c_str(), nullptr);
        // Success needs both a true result and no error set.
        if (ok && !e.Set()) return true;
        error = e.Message();
        return false;
    }

    bool Clear(const QLSecretKey& key, std::string& error) override {
        Error e;
        secret_password_clear_sync(Schema(), nullptr, e.Out(), "field", key.field.c_str(), "server",
                                   key.server.c_str(), "user", key.user.c_str(), nullptr);
        // Only a set GError counts as failure, so clearing a key with nothing stored under it
        // succeeds.
        if (!e.Set()) return true;
        error = e.Message();
        return false;
    }
};

}  // namespace

std::unique_ptr<QLSecretStore> QLSecretStore::OpenKeyring(std::string& why) {
    if (!SessionBusKnown()) {
        why = "no desktop session bus";
        return nullptr;
    }
    Error e;
    // The service reference is owned by GObjectPtr and dropped on every return below.
    GObjectPtr<SecretService> service(secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, e.Out()));
    if (!service) {
        why = "no Secret Service answers (" + e.Message() + ")";
        return nullptr;
    }
    // The default collection, without ever asking the user to unlock it.
    GObjectPtr<SecretCollection> collection(secret_collection_for_alias_sync(
        service.get(), SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, e.Out()));
    // The message is added only when an error was set, since a missing collection can come back as
    // null without one.
    if (!collection) {
        why = e.Set() ? "the Secret Service has no default keyring (" + e.Message() + ")"
                      : "the Secret Service has no default keyring";
        return nullptr;
    }
    if (secret_collection_get_locked(collection.get())) {
        why = "the default keyring is locked";
        return nullptr;
    }
    // The store keeps no handle; the service and collection are released here, and each later call
    // goes through libsecret's password functions on its own.
    return std::make_unique<KeyringSecretStore>();
}
