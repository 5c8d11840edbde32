/*
 * Holds the single plug-in object that the host gets from GetPlugIn. LoadFactories sets up
 * libcurl, then installs classes and strings, registers every factory (the table first, then
 * diagnostics), and finally registers services and resources. UnloadFactories stops the upload
 * worker first and then undoes these steps, with classes removed last.
 */
#include "quillonui/plugin/QLUIPlugIn.h"

#include "host/sdk/IStartupShutdownService.h"
#include "host/sdk/ResourceRegistry.h"
#include "host/sdk/ServiceRegistry.h"
#include "quillonui/net/QLConnection.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/panel/QLUIPanelResources.h"
#include "quillonui/plugin/QLUIDiagnostics.h"
#include "quillonui/plugin/QLUIFactoryTable.h"
#include "quillonui/plugin/QLUIResources.h"
#include "quillonui/send/QLUIProjectDialogResources.h"
#include "quillonui/send/QLUISendDialogResources.h"
#include "quillonui/prefs/QLUIPrefsResources.h"
#include "quillonui/send/QLUploadWorker.h"

QLUIPlugIn& QLUIPlugIn::Instance() {
    // One static instance serves both GetPlugIn and the plug-in's own calls.
    static QLUIPlugIn plugin;
    return plugin;
}

void QLUIPlugIn::LoadFactories() {
    // libcurl is initialised once per process, before any thread transfers.
    QLConnection::GlobalInit();
    QLUIFactoryTable::DontDeadStrip();
    QLUIResources::InstallClasses();
    QLUIResources::InstallStrings();
    // Factories are registered in the table's order, which QLUIFactoryTable::Entries fixes.
    for (const QLUIFactoryTable::Entry& e : QLUIFactoryTable::Entries())
        ObjectModel::Instance().RegisterFactory(e.record->GetFactory());
    // The headless host's diagnostics, apart from the product's table.
    ObjectModel::Instance().RegisterFactory(QLUIDiagnosticsFactory());
    StartupShutdownServices::Register(kQLUIStartupShutdownBoss);
    ServiceRegistry::Register(kQLUIDocResponderBoss);
    QLUIPanelResources::RegisterResources(GetPluginID());
    QLUISendDialogResources::RegisterResources(GetPluginID());
    QLUIProjectDialogResources::RegisterResources(GetPluginID());
    QLUIPrefsResources::RegisterResources(GetPluginID());
}

void QLUIPlugIn::UnloadFactories() {
    // No upload worker may outlive the plug-in's code.
    QLUploadWorker::StopAndJoin();
    ResourceRegistry::UnregisterPlugIn(GetPluginID());
    StartupShutdownServices::Unregister(kQLUIStartupShutdownBoss);
    ServiceRegistry::Unregister(kQLUIDocResponderBoss);
    // Diagnostics is unregistered before the table's factories, the reverse of the order in
    // LoadFactories.
    ObjectModel::Instance().UnregisterFactory(QLUIDiagnosticsFactory().id);
    for (const QLUIFactoryTable::Entry& e : QLUIFactoryTable::Entries())
        ObjectModel::Instance().UnregisterFactory(e.record->GetFactory().id);
    // Classes go last, after every factory that implements them has been unregistered.
    QLUIResources::RemoveClasses();
}

// C linkage and default visibility export the entry point under the plain name GetPlugIn.
extern "C" __attribute__((visibility("default"))) IPlugIn* GetPlugIn() { return &QLUIPlugIn::Instance(); }
