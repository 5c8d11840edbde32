#pragma once
// The plug-in object the host loads: installs the plug-in's classes, strings
// and implementation factories.
#include <string>

#include "host/sdk/PlugIn.h"

class QLUIPlugIn final : public IPlugIn {
public:
    bool16 LoadAtStartup() const override { return kFalse; }
    bool16 Load() override { return kTrue; }
    bool16 Unload() override { return kTrue; }
    bool16 CanUnload() const override { return kTrue; }
    void SetPluginID(PluginID id) override { id_ = id; }
    PluginID GetPluginID() const override { return id_; }
    void LoadFactories() override;
    void UnloadFactories() override;
    void SetBundleRef(const char* libraryPath) override { bundle_ = libraryPath ? libraryPath : ""; }
    const char* GetResourceFile() const override { return bundle_.c_str(); }
    void FixUpData() override {}

    static QLUIPlugIn& Instance();

private:
    PluginID id_ = kInvalidPlugin;
    std::string bundle_;
};
