// The projects document reader: any reply the server could send is parsed
// (with the reader's own limits), judged and built into the panel's tree
// without a crash; parse errors only show alerts. The two ways of reading a
// projects document, the streaming scan the panel uses and the walk over a
// parsed document, must agree: on failure, on the root's attributes and on
// the tree, node for node. The parsed document costs the most per input, so
// the comparison (with the readers of a parsed reply) runs on one input in
// kCompareEvery, chosen by the input's bytes so that a run reproduces it; the
// streaming scan reads and builds every input.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"
#include "quillonui/xml/QLTreeDump.h"
#include "quillonui/xml/QLXercesInit.h"
#include "quillonui/xml/QLXmlDataHandling.h"

namespace {

// The tree a reader builds, as text; the reader's document is gone after.
std::string BuildAndDump(QLXmlDataHandling& reader) {
    QLPanelNodeIndex index;
    auto root = std::make_unique<QLPanelNodeData>();
    root->SetData(PMString("Root"), -1, false, -1);
    QLPanelNodeData* rootRecord = root.get();
    index.emplace(-1, root.release());
    reader.SetNodeCounter(0);
    reader.UpdateChildInfo(rootRecord, index);
    const std::string tree =
        QLTreeDump::Dump(*rootRecord, [&index](const QLPanelNodeData& copy) -> const QLPanelNodeData* {
            const auto indexed = index.find(copy.GetProjectID());
            return indexed != index.end() ? indexed->second : nullptr;
        });
    for (auto& entry : index) std::unique_ptr<QLPanelNodeData> owned(entry.second);
    return tree;
}

// What the readers of the root's attributes and the status codes answer.
std::string RootReadings(QLXmlDataHandling& reader) {
    K2Vector<StatusCodeInfo> codes;
    reader.GetStatusCodesInfo(codes);
    int16 allowed = 7;
    reader.GetCreateProjects(allowed);
    PMString fileName;
    reader.GetFileNameDefination(fileName);
    QLRelinkPaths relink;
    reader.GetRelinkPaths(relink);
    std::string text = std::to_string(allowed) + "|" + fileName.GetUTF8String() + "|" + std::to_string(relink.size());
    for (const StatusCodeInfo& code : codes)
        text += "|" + std::to_string(code.id) + "," + code.name.GetUTF8String() + "," +
                code.description.GetUTF8String() + "," + std::to_string(code.bgcolor) + "," +
                std::to_string(code.textcolor);
    return text;
}

constexpr uint32_t kCompareEvery = 4;

// FNV-1a over the input: which inputs the comparison reads.
bool Compared(const uint8_t* data, size_t size) {
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
    return hash % kCompareEvery == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qlfuzz::SilenceAlerts();
    static const bool ready = QLXercesInit::EnsureInitialized();
    if (!ready) return 0;
    const std::string& path = qlfuzz::ScratchFile(data, size, "-projects.xml");
    QLXmlDataHandling scanned;
    scanned.ScanProjectsDocument(path);
    if (!Compared(data, size)) {
        if (!scanned.IsParseFailed()) {
            (void)RootReadings(scanned);
            (void)BuildAndDump(scanned);
        }
        return 0;
    }
    QLXmlDataHandling parsed;
    parsed.InitializeDOMnode(path);
    if (parsed.IsParseFailed() != scanned.IsParseFailed()) std::abort();
    if (parsed.IsParseFailed()) return 0;

    if (RootReadings(parsed) != RootReadings(scanned)) std::abort();
    (void)parsed.ChangeStatus();
    (void)parsed.CreateProject();
    if (BuildAndDump(parsed) != BuildAndDump(scanned)) std::abort();
    return 0;
}
