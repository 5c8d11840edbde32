// The projects document reader: any reply the server could send is parsed
// (with the reader's own limits), judged and built into the panel's tree
// without a crash; parse errors only show alerts.
#include <cstdint>
#include <memory>

#include "FuzzSupport.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"
#include "quillonui/xml/QLXercesInit.h"
#include "quillonui/xml/QLXmlDataHandling.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qlfuzz::SilenceAlerts();
    static const bool ready = QLXercesInit::EnsureInitialized();
    if (!ready) return 0;
    const std::string& path = qlfuzz::ScratchFile(data, size, "-projects.xml");
    QLXmlDataHandling reader;
    reader.InitializeDOMnode(path);
    if (reader.IsParseFailed()) return 0;

    K2Vector<StatusCodeInfo> codes;
    reader.GetStatusCodesInfo(codes);
    int16 allowed = 1;
    reader.GetCreateProjects(allowed);
    PMString fileName;
    reader.GetFileNameDefination(fileName);
    QLRelinkPaths relink;
    reader.GetRelinkPaths(relink);
    (void)reader.ChangeStatus();
    (void)reader.CreateProject();

    QLPanelNodeIndex index;
    auto root = std::make_unique<QLPanelNodeData>();
    root->SetData(PMString("Root"), -1, false, -1);
    QLPanelNodeData* rootRecord = root.get();
    index.emplace(-1, root.release());
    reader.SetNodeCounter(0);
    reader.UpdateChildInfo(rootRecord, index);
    for (auto& entry : index) std::unique_ptr<QLPanelNodeData> owned(entry.second);
    return 0;
}
