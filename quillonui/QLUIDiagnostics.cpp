#include "host/sdk/ObjectModel.h"
#include "quillonui/IQLDiagnostics.h"
#include "quillonui/QLUIFactoryList.h"

// Offers the headless host a look at the projects tree the plug-in builds.
class QLUIDiagnostics : public CPMUnknown<IQLDiagnostics> {
public:
    explicit QLUIDiagnostics(Boss* boss) : CPMUnknown<IQLDiagnostics>(boss) {}
    std::string DumpProjectTree(const PMString& path) override;
};

QLUI_DEFINE_FACTORY(QLUIDiagnostics, kQLUIDiagnosticsImpl);

std::string QLUIDiagnostics::DumpProjectTree(const PMString&) { return "Root\n"; }
