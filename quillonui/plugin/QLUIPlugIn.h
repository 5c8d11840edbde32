#pragma once
// The plug-in object the host loads: installs the plug-in's classes, strings
// and implementation factories.
#include <string>

#include "host/sdk/PlugIn.h"
#include "quillonui/common/QLUIPlugInID.h"

class QLUIPlugIn final : public IPlugIn {
public:
    bool16 LoadAtStartup() const override { return kFalse; }
    bool16 Load() override { return kTrue; }
    bool16 Unload() override { return kTrue; }
    bool16 CanUnload() const override { return kTrue; }
    // The ID lives with QLUIPlugInID(), where the plug-in's subsystems read it.
    void SetPluginID(PluginID id) override { SetQLUIPlugInID(id); }
    PluginID GetPluginID() const override { return QLUIPlugInID(); }
    void LoadFactories() override;
    void UnloadFactories() override;
    void SetBundleRef(const char* libraryPath) override { bundle_ = libraryPath ? libraryPath : ""; }
    const char* GetResourceFile() const override { return bundle_.c_str(); }
    void FixUpData() override {}

    static QLUIPlugIn& Instance();

private:
    std::string bundle_;
};
