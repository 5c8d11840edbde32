#include "quillonui/QLUIPlugIn.h"

#include "host/sdk/IStartupShutdownService.h"
#include "quillonui/QLConnection.h"
#include "quillonui/QLUIFactoryList.h"
#include "quillonui/QLUIID.h"
#include "quillonui/QLUIResources.h"

QLUIPlugIn& QLUIPlugIn::Instance() {
    static QLUIPlugIn plugin;
    return plugin;
}

void QLUIPlugIn::LoadFactories() {
    // libcurl is initialised once per process, before any thread transfers.
    QLConnection::GlobalInit();
    DontDeadStrip();
    QLUIResources::InstallClasses();
    QLUIResources::InstallStrings();
    for (auto* r = QLUIFactoryRecord::First(); r; r = r->GetNext()) ObjectModel::Instance().RegisterFactory(r->GetFactory());
    StartupShutdownServices::Register(kQLUIStartupShutdownBoss);
}

void QLUIPlugIn::UnloadFactories() {
    StartupShutdownServices::Unregister(kQLUIStartupShutdownBoss);
    for (auto* r = QLUIFactoryRecord::First(); r; r = r->GetNext()) ObjectModel::Instance().UnregisterFactory(r->GetFactory().id);
    QLUIResources::RemoveClasses();
}

extern "C" __attribute__((visibility("default"))) IPlugIn* GetPlugIn() { return &QLUIPlugIn::Instance(); }
