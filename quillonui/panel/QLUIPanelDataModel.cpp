#include <memory>

#include "host/sdk/K2Vector.h"
#include "host/sdk/ObjectModel.h"
#include "quillonui/panel/IQLPanelDataModel.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"
#include "quillonui/common/QLPathUtils.h"
#include "quillonui/common/QLUIFactoryList.h"
#include "quillonui/xml/QLParsedProjects.h"
#include "quillonui/xml/QLProjectsFileReader.h"
#include "quillonui/xml/QLXmlDataHandling.h"

// The Projects panel's data model: owns the records of the tree (the node
// index and the root) from one Rebuild to the next.
class QLUIPanelDataModel : public CPMUnknown<IQLPanelDataModel> {
public:
    explicit QLUIPanelDataModel(Boss* boss) : CPMUnknown<IQLPanelDataModel>(boss) {}
    ~QLUIPanelDataModel() override { DeleteRecords(); }
    QLUIPanelDataModel(const QLUIPanelDataModel&) = delete;
    QLUIPanelDataModel& operator=(const QLUIPanelDataModel&) = delete;

    // IQLPanelDataModel
    int32 GetRootID() const override;
    QLPanelNodeData* GetNode(int32 nodeNumber) const override;
    int32 GetParentID(int32 nodeNumber) const override;
    int32 GetChildCount(int32 nodeNumber) const override;
    int32 GetNthChildID(int32 nodeNumber, int32 n) const override;
    int32 GetChildIndexFor(int32 parentNumber, int32 childNumber) const override;
    void Rebuild() override;
    bool16 IsValidProjectID(int32 serverID) const override;
    QLPanelNodeData* GetNodeByXMLID(int32 serverID) const override;
    QLPanelNodeData* GetGroupNodeByXMLID(int32 serverID) const override;
    void AddNode(int32 groupServerID, int32 projectServerID, const PMString& name) override;

private:
    void DeleteRecords();

    // The projects-document reader shared by every use of the model; its node
    // counter numbers the records the reader makes and the ones AddNode adds.
    static QLXmlDataHandling domparseFile;

    QLPanelNodeIndex index_;
    QLPanelNodeData* root_ = nullptr;
};

QLUI_DEFINE_FACTORY(QLUIPanelDataModel, kQLUIPanelDataModelImpl);

QLXmlDataHandling QLUIPanelDataModel::domparseFile;

void QLUIPanelDataModel::DeleteRecords() {
    for (auto& entry : index_) std::unique_ptr<QLPanelNodeData> owned(entry.second);
    index_.clear();
    root_ = nullptr;
}

int32 QLUIPanelDataModel::GetRootID() const { return root_ ? root_->GetProjectID() : -1; }

QLPanelNodeData* QLUIPanelDataModel::GetNode(int32 nodeNumber) const {
    const auto it = index_.find(nodeNumber);
    return it != index_.end() ? it->second : nullptr;
}

int32 QLUIPanelDataModel::GetParentID(int32 nodeNumber) const {
    if (!root_) return -1;
    const QLPanelNodeData* record = GetNode(nodeNumber);
    if (!record || record == root_) return -1;
    // A record equals the root only with the root's parent pointer, null; a
    // record with a parent is therefore never the root, and one without a
    // parent has no parent number to give. Either way the answer needs no
    // deep comparison.
    const QLPanelNodeData* parent = record->GetParent();
    return parent ? parent->GetProjectID() : -1;
}

int32 QLUIPanelDataModel::GetChildCount(int32 nodeNumber) const {
    const QLPanelNodeData* record = GetNode(nodeNumber);
    return record ? record->ChildCount() : 0;
}

int32 QLUIPanelDataModel::GetNthChildID(int32 nodeNumber, int32 n) const {
    const QLPanelNodeData* record = GetNode(nodeNumber);
    if (!record || n < 0 || n >= record->ChildCount()) return -1;
    return record->GetNthChild(n).GetProjectID();
}

int32 QLUIPanelDataModel::GetChildIndexFor(int32 parentNumber, int32 childNumber) const {
    const QLPanelNodeData* parent = GetNode(parentNumber);
    if (!parent) return -1;
    for (int32 i = 0; i < parent->ChildCount(); ++i)
        if (parent->GetNthChild(i).GetProjectID() == childNumber) return i;
    return -1;
}

void QLUIPanelDataModel::Rebuild() {
    if (root_) DeleteRecords();

    PMString path;
    if (!QLPathUtils::GetQLProjectsFilePath(path)) return;

    auto root = std::make_unique<QLPanelNodeData>();
    root->SetData(PMString("Root"), -1, false, -1);
    root_ = root.get();
    index_.emplace(-1, root.release());

    // A refresh that has just replaced the document hands over its parse.
    if (std::unique_ptr<QLXmlDataHandling> parsed = QLParsedProjects::Take(path.GetUTF8String()))
        domparseFile.AdoptParse(*parsed, path.GetUTF8String());
    else
        domparseFile.ScanProjectsDocument(path.GetUTF8String());
    domparseFile.SetNodeCounter(0);

    const auto it = index_.find(-1);
    // The records hold all the tree needs: the document goes as soon as the
    // build has read it.
    if (it != index_.end() && !domparseFile.IsParseFailed() && !it->second->IsProject())
        domparseFile.BuildTreeReleasingDocument(it->second, index_);
    domparseFile.ReleaseDocument();
}

bool16 QLUIPanelDataModel::IsValidProjectID(int32 serverID) const {
    return GetNodeByXMLID(serverID) ? kTrue : kFalse;
}

QLPanelNodeData* QLUIPanelDataModel::GetNodeByXMLID(int32 serverID) const {
    for (const auto& [number, record] : index_)
        if (record->IsProject() && record->GetProjectXMLID() == serverID) return record;
    return nullptr;
}

QLPanelNodeData* QLUIPanelDataModel::GetGroupNodeByXMLID(int32 serverID) const {
    for (const auto& [number, record] : index_)
        if (!record->IsProject() && record->GetProjectXMLID() == serverID) return record;
    return nullptr;
}

void QLUIPanelDataModel::AddNode(int32 groupServerID, int32 projectServerID, const PMString& name) {
    QLPanelNodeData* group = GetGroupNodeByXMLID(groupServerID);
    if (!group) return;

    auto record = std::make_unique<QLPanelNodeData>();
    K2Vector<StatusCodeInfo> codes;
    QLProjectsFileReader::GetStatusCodesInfo(codes);
    for (const StatusCodeInfo& code : codes) record->AddStatusCode(code);

    // The counter is shared with every other model; a number another model's
    // tree gave out after this one's build is skipped rather than reused.
    int32 number = domparseFile.GetNodeCounter();
    while (index_.count(number)) ++number;
    domparseFile.SetNodeCounter(number + 1);
    record->SetData(name, projectServerID, true, number);
    record->SetParent(group);
    record->SetPrjFileNameText(name);

    QLPanelNodeData* indexed = record.get();
    index_.emplace(number, record.release());
    group->AddChild(*indexed);
    group->SortChildren();
}
