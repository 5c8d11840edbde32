#include "quillonui/QLUIPlugIn.h"

#include "quillonui/QLUIFactoryList.h"
#include "quillonui/QLUIResources.h"

QLUIPlugIn& QLUIPlugIn::Instance() {
    static QLUIPlugIn plugin;
    return plugin;
}

void QLUIPlugIn::LoadFactories() {
    DontDeadStrip();
    QLUIResources::InstallClasses();
    QLUIResources::InstallStrings();
    for (auto* r = QLUIFactoryRecord::First(); r; r = r->GetNext()) ObjectModel::Instance().RegisterFactory(r->GetFactory());
}

void QLUIPlugIn::UnloadFactories() {
    for (auto* r = QLUIFactoryRecord::First(); r; r = r->GetNext()) ObjectModel::Instance().UnregisterFactory(r->GetFactory().id);
    QLUIResources::RemoveClasses();
}

extern "C" __attribute__((visibility("default"))) IPlugIn* GetPlugIn() { return &QLUIPlugIn::Instance(); }
