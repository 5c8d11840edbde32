// The stand-in of the host's extension-system library: it hosts extension
// panels (here the stand-in of the group overview extension), keeps the
// native listeners and passes events between them. Events are delivered
// synchronously on the dispatching thread, the library's lock not held, so
// a listener may call the library again; the host calls it from its main
// thread only. Only the extern "C" functions are exported.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host/csxs/GroupOverviewExtension.h"
#include "host/csxs/PlugPlugStandIn.h"
#include "host/sdk/CSXSEvent.h"

// Gives each exported function C linkage and default visibility, so its name is unmangled and
// visible in the symbol table.
#define PLUGPLUG_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// One registration. The same type, function and context can be added more than once, and each copy
// is called.
struct Listener {
    std::string type;
    CSXSEventListenerFn listener;
    void* context;
};

// The shared state; every access goes through mutex. loaded holds one instance per id, and its
// history lives only as long as that entry.
struct Library {
    std::mutex mutex;
    std::vector<Listener> listeners;
    std::map<std::string, std::shared_ptr<GroupOverviewExtension>> loaded;
};

// Function-local static: it is built on first use, and C++ makes that first initialization
// thread-safe.
Library& TheLibrary() {
    static Library library;
    return library;
}

// Calls every native listener of the event's type, as registered when the
// delivery starts.
void DeliverToListeners(const GroupOverviewExtension::Entry& entry) {
    // Matching listeners are copied under the lock and called after it is released. A listener may
    // therefore add or remove listeners or dispatch again without deadlocking, and a listener
    // removed during the delivery may still be called this once.
    std::vector<Listener> listeners;
    {
        Library& lib = TheLibrary();
        std::lock_guard<std::mutex> lock(lib.mutex);
        for (const Listener& l : lib.listeners)
            if (l.type == entry.type) listeners.push_back(l);
    }
    // Fields go back to C strings: an empty appId becomes null, extensionId is null unless it was
    // given, and data is never null. The pointers are valid only during this call.
    const CSXSEvent event{entry.type.c_str(), entry.scope, entry.appId.empty() ? nullptr : entry.appId.c_str(),
                          entry.extensionIdGiven ? entry.extensionId.c_str() : nullptr, entry.data.c_str()};
    for (const Listener& l : listeners) l.listener(&event, l.context);
}

// Only the one extension id can be loaded; any other id makes the load return 1.
bool Known(const std::string& id) { return id == GroupOverviewExtension::kID; }

}  // namespace

PLUGPLUG_EXPORT int32_t PlugPlugLoadExtension(const char* extensionId) {
    if (!extensionId || !Known(extensionId)) return 1;
    GroupOverviewExtension::Entry ready;
    {
        Library& lib = TheLibrary();
        std::lock_guard<std::mutex> lock(lib.mutex);
        // operator[] inserts an empty slot for a new id. It is filled before the lock is released,
        // so no other call sees it empty.
        auto& slot = lib.loaded[extensionId];
        if (slot) return 0;  // already open: it shows, nothing more
        slot = std::make_shared<GroupOverviewExtension>();
        // Recorded in the new instance's history under the lock, but delivered after unlocking so
        // that listeners may call back in.
        ready = slot->ReadyEvent();
    }
    // The page has loaded: the extension says it is ready.
    DeliverToListeners(ready);
    return 0;
}

PLUGPLUG_EXPORT int32_t PlugPlugUnloadExtension(const char* extensionId) {
    if (!extensionId) return 1;
    Library& lib = TheLibrary();
    std::lock_guard<std::mutex> lock(lib.mutex);
    // 1 when the id was not loaded. Erasing drops the instance with its history; listeners stay
    // registered.
    return lib.loaded.erase(extensionId) == 1 ? 0 : 1;
}

PLUGPLUG_EXPORT int32_t PlugPlugAddEventListener(const char* type, CSXSEventListenerFn listener, void* context) {
    // An empty type is refused, and duplicates are not checked.
    if (!type || !*type || !listener) return 1;
    Library& lib = TheLibrary();
    std::lock_guard<std::mutex> lock(lib.mutex);
    lib.listeners.push_back(Listener{type, listener, context});
    return 0;
}

// Removes only the first registration matching type, function and context, and returns 1 when none
// matches.
PLUGPLUG_EXPORT int32_t PlugPlugRemoveEventListener(const char* type, CSXSEventListenerFn listener, void* context) {
    if (!type || !listener) return 1;
    Library& lib = TheLibrary();
    std::lock_guard<std::mutex> lock(lib.mutex);
    for (auto it = lib.listeners.begin(); it != lib.listeners.end(); ++it) {
        if (it->type == type && it->listener == listener && it->context == context) {
            lib.listeners.erase(it);
            return 0;
        }
    }
    return 1;
}

// Every loaded extension sees the event first, under the lock. Listeners of its type then get a
// copy rebuilt from text, so an appId given as "" arrives as null.
PLUGPLUG_EXPORT int32_t PlugPlugDispatchEvent(const CSXSEvent* event) {
    if (!event || !event->type || !*event->type) return 1;
    {
        Library& lib = TheLibrary();
        std::lock_guard<std::mutex> lock(lib.mutex);
        for (auto& [id, extension] : lib.loaded) extension->Receive(*event);
    }
    DeliverToListeners(GroupOverviewExtension::Copy(*event));
    return 0;
}

PLUGPLUG_EXPORT int32_t PlugPlugStandInIsLoaded(const char* extensionId) {
    if (!extensionId) return 0;
    Library& lib = TheLibrary();
    std::lock_guard<std::mutex> lock(lib.mutex);
    return lib.loaded.count(extensionId) == 1 ? 1 : 0;
}

// The history is copied under the lock and walked after it, so `each` may call back into the
// library. An unknown id calls nothing.
PLUGPLUG_EXPORT void PlugPlugStandInHistory(const char* extensionId, CSXSEventListenerFn each, void* context) {
    if (!extensionId || !each) return;
    std::vector<GroupOverviewExtension::Entry> history;
    {
        Library& lib = TheLibrary();
        std::lock_guard<std::mutex> lock(lib.mutex);
        const auto it = lib.loaded.find(extensionId);
        if (it == lib.loaded.end()) return;
        history = it->second->History();
    }
    for (const auto& e : history) {
        const CSXSEvent event{e.type.c_str(), e.scope, e.appId.empty() ? nullptr : e.appId.c_str(),
                              e.extensionIdGiven ? e.extensionId.c_str() : nullptr, e.data.c_str()};
        each(&event, context);
    }
}

PLUGPLUG_EXPORT int32_t PlugPlugStandInSendPopup(const char* extensionId, const char* data) {
    if (!extensionId) return 1;
    GroupOverviewExtension::Entry popup;
    {
        Library& lib = TheLibrary();
        std::lock_guard<std::mutex> lock(lib.mutex);
        const auto it = lib.loaded.find(extensionId);
        if (it == lib.loaded.end()) return 1;
        // A null data is sent as an empty string.
        popup = it->second->PopupEvent(data ? data : "");
    }
    DeliverToListeners(popup);
    return 0;
}

PLUGPLUG_EXPORT int32_t PlugPlugStandInReportReady(const char* extensionId) {
    if (!extensionId) return 1;
    GroupOverviewExtension::Entry ready;
    {
        Library& lib = TheLibrary();
        std::lock_guard<std::mutex> lock(lib.mutex);
        const auto it = lib.loaded.find(extensionId);
        if (it == lib.loaded.end()) return 1;
        // Appends another ready event to the history even though one was sent at load.
        ready = it->second->ReadyEvent();
    }
    DeliverToListeners(ready);
    return 0;
}

// Clears both under one lock; instances are dropped with their histories, and listeners must
// register again.
PLUGPLUG_EXPORT void PlugPlugStandInReset() {
    Library& lib = TheLibrary();
    std::lock_guard<std::mutex> lock(lib.mutex);
    lib.loaded.clear();
    lib.listeners.clear();
}
