#pragma once
// The host's extension-system library (PlugPlug), loaded at run time. The
// library is a shared library inside the host application's folder at
// Frameworks/PlugPlug.framework/Versions/A/PlugPlug (the bundle path
// ":Frameworks:PlugPlug.framework:Versions:A" of the desktop host, as a POSIX
// path, with the bundle's binary named after the framework). Load opens it
// and looks up its five functions by name; the other calls forward to them
// and answer -1 (doing nothing) when the library is not loaded.
//
// Make an instance for each use: the library stays in the process once
// loaded (listeners and loaded extensions live on), an instance only holds
// a reference to it. The library delivers events synchronously on the
// dispatching thread; the host and its plug-ins call it from the main
// thread only, so listeners run there.
#include <string>

#include "host/sdk/CSXSEvent.h"
#include "host/sdk/HostTypes.h"

class SDKPlugPlug {
public:
    static constexpr const char* kLibraryRelativePath = "Frameworks/PlugPlug.framework/Versions/A/PlugPlug";

    SDKPlugPlug() = default;
    ~SDKPlugPlug();
    SDKPlugPlug(const SDKPlugPlug&) = delete;
    SDKPlugPlug& operator=(const SDKPlugPlug&) = delete;

    // Opens the library and finds its functions; false when the library
    // does not open or lacks one of them (then nothing is held).
    bool Load();
    bool IsLoaded() const { return handle_ != nullptr; }

    int32 LoadExtension(const char* extensionId) const;
    int32 AddEventListener(const char* type, CSXSEventListenerFn listener, void* context) const;
    int32 DispatchEvent(const CSXSEvent* event) const;

    // The folder of the running program (the host application's folder);
    // "" when the system does not tell.
    static std::string ProgramFolder();
    // Host use: the host application's folder the library is looked for
    // in; "" (the default) stands for ProgramFolder(). Any thread.
    static void SetApplicationFolder(const std::string& folder);
    static std::string GetApplicationFolder();
    // The library's path under the application folder.
    static std::string LibraryPath();
    static std::string LibraryPath(const std::string& applicationFolder);

private:
    void* handle_ = nullptr;
    PlugPlugLoadExtensionFn loadExtension_ = nullptr;
    PlugPlugUnloadExtensionFn unloadExtension_ = nullptr;
    PlugPlugAddEventListenerFn addEventListener_ = nullptr;
    PlugPlugRemoveEventListenerFn removeEventListener_ = nullptr;
    PlugPlugDispatchEventFn dispatchEvent_ = nullptr;
};
