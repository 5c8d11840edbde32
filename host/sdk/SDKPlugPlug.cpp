/*
 * Loads the PlugPlug shared library from the application folder with dlopen, binds its five entry
 * points with dlsym and forwards calls through them. The application folder is a process-wide
 * setting guarded by a mutex, and it falls back to the running program's folder. Each SDKPlugPlug
 * holds one reference to the library. The forwarding calls check the handle, which Load sets only
 * once every function has been found.
 */
#include "host/sdk/SDKPlugPlug.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>

namespace {

std::mutex gFolderMutex;
std::string gApplicationFolder;  // guarded by gFolderMutex

template <typename Fn>
bool Find(void* handle, const char* name, Fn& fn) {
    // Fn is the function-pointer type of the member being filled; the member is null when the
    // symbol is missing.
    fn = reinterpret_cast<Fn>(::dlsym(handle, name));
    return fn != nullptr;
}

}  // namespace

SDKPlugPlug::~SDKPlugPlug() {
    // Drops only this instance's reference; RTLD_NODELETE keeps the library mapped.
    if (handle_) ::dlclose(handle_);
}

bool SDKPlugPlug::Load() {
    if (handle_) return true;
    const std::string folder = GetApplicationFolder();
    if (folder.empty()) return false;  // never a path taken relative to the working folder
    const std::string path = LibraryPath(folder);
    // RTLD_NODELETE: the library keeps its listeners and extensions when the
    // last instance lets go of it.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) return false;
    // On any missing symbol the handle is closed and every pointer cleared, so IsLoaded stays
    // false and no pointer into the library outlives it.
    if (!Find(handle, "PlugPlugLoadExtension", loadExtension_) ||
        !Find(handle, "PlugPlugUnloadExtension", unloadExtension_) ||
        !Find(handle, "PlugPlugAddEventListener", addEventListener_) ||
        !Find(handle, "PlugPlugRemoveEventListener", removeEventListener_) ||
        !Find(handle, "PlugPlugDispatchEvent", dispatchEvent_)) {
        ::dlclose(handle);
        loadExtension_ = nullptr;
        unloadExtension_ = nullptr;
        addEventListener_ = nullptr;
        removeEventListener_ = nullptr;
        dispatchEvent_ = nullptr;
        return false;
    }
    handle_ = handle;
    return true;
}

int32 SDKPlugPlug::LoadExtension(const char* extensionId) const {
    return handle_ ? loadExtension_(extensionId) : -1;
}

int32 SDKPlugPlug::AddEventListener(const char* type, CSXSEventListenerFn listener, void* context) const {
    return handle_ ? addEventListener_(type, listener, context) : -1;
}

int32 SDKPlugPlug::DispatchEvent(const CSXSEvent* event) const { return handle_ ? dispatchEvent_(event) : -1; }

std::string SDKPlugPlug::ProgramFolder() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // For /opt/host/bin/host the answer is /opt/host/bin.
    return ec ? std::string() : self.parent_path().string();
}

void SDKPlugPlug::SetApplicationFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(gFolderMutex);
    gApplicationFolder = folder;
}

std::string SDKPlugPlug::GetApplicationFolder() {
    {
        std::lock_guard<std::mutex> lock(gFolderMutex);
        // The folder is copied out under the lock; ProgramFolder is read outside it.
        if (!gApplicationFolder.empty()) return gApplicationFolder;
    }
    return ProgramFolder();
}

std::string SDKPlugPlug::LibraryPath() { return LibraryPath(GetApplicationFolder()); }

std::string SDKPlugPlug::LibraryPath(const std::string& applicationFolder) {
    // For /opt/host the answer is /opt/host/Frameworks/PlugPlug.framework/Versions/A/PlugPlug.
    return (std::filesystem::path(applicationFolder) / kLibraryRelativePath).string();
}
