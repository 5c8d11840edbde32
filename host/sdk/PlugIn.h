#pragma once
// What a plug-in library offers the host. The library exports one C entry,
// GetPlugIn, answering its single plug-in object.
#include "host/sdk/HostTypes.h"

class IPlugIn {
public:
    virtual ~IPlugIn() = default;
    // False: the plug-in is loaded when first needed.
    virtual bool16 LoadAtStartup() const = 0;
    virtual bool16 Load() = 0;
    virtual bool16 Unload() = 0;
    virtual bool16 CanUnload() const = 0;
    virtual void SetPluginID(PluginID id) = 0;
    virtual PluginID GetPluginID() const = 0;
    // Installs the plug-in's classes and implementation factories into the
    // host's object model.
    virtual void LoadFactories() = 0;
    // Removes what LoadFactories installed.
    virtual void UnloadFactories() = 0;
    virtual void SetBundleRef(const char* libraryPath) = 0;
    virtual const char* GetResourceFile() const = 0;
    virtual void FixUpData() = 0;
};

extern "C" {
using GetPlugInFunc = IPlugIn* (*)();
}
inline constexpr const char* kGetPlugInSymbol = "GetPlugIn";
