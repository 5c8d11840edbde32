/*
 * Holds the plug-in's single instance and the host's load and unload hooks. Loading initialises
 * the connection library, installs the interface add-ins and strings, and registers each listed
 * factory, the startup-shutdown service and the panel resources. Unloading first joins any upload
 * worker and then undoes the registrations.
 */
#include "quillonui/QLUIPlugIn.h"

#include "host/sdk/IStartupShutdownService.h"
#include "host/sdk/ResourceRegistry.h"
#include "quillonui/QLConnection.h"
#include "quillonui/QLUIFactoryList.h"
#include "quillonui/QLUIID.h"
#include "quillonui/QLUIPanelResources.h"
#include "quillonui/QLUIResources.h"
#include "quillonui/QLUploadWorker.h"

QLUIPlugIn& QLUIPlugIn::Instance() {
    // A function-local static gives one instance per process, built on the first call.
    static QLUIPlugIn plugin;
    return plugin;
}

void QLUIPlugIn::LoadFactories() {
    // libcurl is initialised once per process, before any thread transfers.
    QLConnection::GlobalInit();
    DontDeadStrip();
    QLUIResources::InstallClasses();
    QLUIResources::InstallStrings();
    // Walks the linked factory list until GetNext returns null.
    for (auto* r = QLUIFactoryRecord::First(); r; r = r->GetNext()) ObjectModel::Instance().RegisterFactory(r->GetFactory());
    StartupShutdownServices::Register(kQLUIStartupShutdownBoss);
    QLUIPanelResources::RegisterResources(GetPluginID());
}

void QLUIPlugIn::UnloadFactories() {
    // No upload worker may outlive the plug-in's code.
    QLUploadWorker::Join();
    ResourceRegistry::UnregisterPlugIn(GetPluginID());
    StartupShutdownServices::Unregister(kQLUIStartupShutdownBoss);
    for (auto* r = QLUIFactoryRecord::First(); r; r = r->GetNext()) ObjectModel::Instance().UnregisterFactory(r->GetFactory().id);
    QLUIResources::RemoveClasses();
}

// Exported with C linkage and default visibility so the host can find this entry point by name in
// the shared library.
extern "C" __attribute__((visibility("default"))) IPlugIn* GetPlugIn() { return &QLUIPlugIn::Instance(); }
