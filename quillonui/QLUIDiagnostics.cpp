#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/sdk/ObjectModel.h"
#include "quillonui/IQLDiagnostics.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"
#include "quillonui/QLUIFactoryList.h"
#include "quillonui/QLXmlDataHandling.h"

// Offers the headless host a look at the projects tree the plug-in builds.
class QLUIDiagnostics : public CPMUnknown<IQLDiagnostics> {
public:
    explicit QLUIDiagnostics(Boss* boss) : CPMUnknown<IQLDiagnostics>(boss) {}
    std::string DumpProjectTree(const PMString& path) override;
};

QLUI_DEFINE_FACTORY(QLUIDiagnostics, kQLUIDiagnosticsImpl);

namespace {

// Owns the records of a node index for the length of one dump.
class NodeIndexOwner {
public:
    ~NodeIndexOwner() {
        for (auto& entry : index_) std::unique_ptr<QLPanelNodeData> owned(entry.second);
    }
    QLPanelNodeIndex& Get() { return index_; }

private:
    QLPanelNodeIndex index_;
};

void AppendRecordLine(std::string& out, const QLPanelNodeData& record, size_t depth) {
    out.append(2 * depth, ' ');
    if (depth == 0) {
        out += record.GetNodeName().GetUTF8String();
        out += '\n';
        return;
    }
    out += record.IsProject() ? "P " : "G ";
    out += record.GetNodeName().GetUTF8String();
    out += " [id=" + std::to_string(record.GetProjectXMLID()) + " node=" + std::to_string(record.GetProjectID()) + "]";
    if (record.IsProject()) {
        out += " status=";
        for (int32 i = 0; i < record.StatusCount(); ++i) {
            if (i) out += ',';
            out += std::to_string(record.GetNthStatus(i).id);
        }
        out += " pages=";
        for (int32 i = 0; i < record.PageInfoCount(); ++i) {
            if (i) out += ',';
            const PageInfo& range = record.GetNthPageInfo(i);
            out += std::to_string(range.firstPage) + "-" + std::to_string(range.lastPage);
        }
    }
    out += '\n';
}

// One line per node, depth first in display order. A child copy leads to its
// indexed record, which holds the node's own children.
std::string DumpTree(const QLPanelNodeData& root, const QLPanelNodeIndex& index) {
    std::string out;
    std::vector<std::pair<const QLPanelNodeData*, size_t>> pending{{&root, 0}};
    while (!pending.empty()) {
        const auto [record, depth] = pending.back();
        pending.pop_back();
        AppendRecordLine(out, *record, depth);
        for (int32 i = record->ChildCount() - 1; i >= 0; --i) {
            const QLPanelNodeData& copy = record->GetNthChild(i);
            const auto indexed = index.find(copy.GetProjectID());
            pending.emplace_back(indexed != index.end() ? indexed->second : &copy, depth + 1);
        }
    }
    return out;
}

}  // namespace

std::string QLUIDiagnostics::DumpProjectTree(const PMString& path) {
    NodeIndexOwner owner;
    QLPanelNodeIndex& index = owner.Get();
    auto root = std::make_unique<QLPanelNodeData>();
    root->SetData(PMString("Root"), -1, false, -1);
    QLPanelNodeData* rootRecord = root.get();
    index.emplace(-1, root.release());

    QLXmlDataHandling reader;
    reader.InitializeDOMnode(path.GetPlatformString());
    reader.SetNodeCounter(0);
    if (!reader.IsParseFailed()) reader.UpdateChildInfo(rootRecord, index);
    return DumpTree(*rootRecord, index);
}
