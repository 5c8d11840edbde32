#include "quillonui/xml/QLTreeBuild.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "host/sdk/CAlert.h"
#include "quillonui/common/QLTextUtils.h"

namespace {

void ShowWarning(const char* text) { CAlert::WarningAlert(QLTextUtils::Literal(PMString(text))); }

void SortByName(K2Vector<QLPanelNodeData*>& records) {
    std::sort(records.begin(), records.end(),
              [](const QLPanelNodeData* a, const QLPanelNodeData* b) { return sort_function(a, b); });
}

}  // namespace

QLTreeBuild::QLTreeBuild(Reader& reader, QLPanelNodeIndex& index, size_t budget)
    : reader_(reader), nodeIndex_(index), budgetLeft_(budget) {}

size_t QLTreeBuild::RecordBytes(const QLPanelNodeData& record) {
    size_t bytes = sizeof(QLPanelNodeData) + record.GetNodeName().GetUTF8String().size() +
                   record.PrjFileNameTextBytes() + static_cast<size_t>(record.PageInfoCount()) * sizeof(PageInfo);
    // The status codes are shared with the document's list: a record holds
    // one pointer per code. Counting it also bounds the work of attaching
    // them, which is a constant per code.
    bytes += static_cast<size_t>(record.StatusCount()) * sizeof(std::shared_ptr<const StatusCodeInfo>);
    return bytes;
}

void QLTreeBuild::BuildChildren(QLPanelNodeData* record) {
    BeginChildren(record);
    RunBuild();
    FinishBuild(record->GetProjectXMLID() == QLProjectsIndex::kNoID);
}

void QLTreeBuild::AttachSiblings(const K2Vector<QLPanelNodeData*>& siblings, QLPanelNodeData* parent) {
    Frame frame;
    frame.record = parent;
    frame.siblings = siblings;
    stack_.push_back(std::move(frame));
    RunBuild();
    FinishBuild(false);
}

// Opens the build of one record's children: makes and numbers its direct
// subgroups (the root also all projects first) and puts them, sorted, on the
// stack to be attached.
void QLTreeBuild::BeginChildren(QLPanelNodeData* record) {
    if (!reader_.HasDocument()) return;
    QLProjectsIndex& index = reader_.Index();
    if (index.rootContainer == QLProjectsIndex::kNone) return;  // no groups: no children

    Frame frame;
    frame.record = record;
    size_t container = index.rootContainer;
    if (record->GetProjectXMLID() == QLProjectsIndex::kNoID) {
        frame.bar = std::make_unique<RangeProgressBar>(PMString("0x6c2d1kQLUILoadingXMLStatusKey"), 0,
                                                       index.containers[container].nodeCount);
        reader_.InitializeChildren(*this);
        if (overBudget_) return;
        // Every project and group may be attached once.
        attached_.reserve(index.projects.size() + index.groupContainers.size());
        // The rest of the build reads only the records and the scan.
        if (releaseDocument_) reader_.ReleaseParsedDocument();
    } else {
        const auto found = index.groupByID.find(record->GetProjectXMLID());
        if (found == index.groupByID.end()) return;
        const size_t ordinal = found->second;
        if (building_.size() < index.groupContainers.size()) building_.resize(index.groupContainers.size(), false);
        if (building_[ordinal]) {
            // The group's own contents name it again; building it would never end.
            groupInsideItself_ = true;
            return;
        }
        container = index.groupContainers[ordinal];
        frame.bar = std::make_unique<RangeProgressBar>(PMString(), 0, index.containers[container].nodeCount);
        frame.projectsPending = true;
        frame.groupOrdinal = ordinal;
        building_[ordinal] = true;
    }

    for (const QLProjectsIndex::ChildGroup& child : index.containers[container].groups) {
        std::unique_ptr<QLPanelNodeData> group = reader_.GetGroupNode(child);
        if (!Spend(RecordBytes(*group))) break;
        reader_.CountNode();
        frame.siblings.push_back(group.release());
        frame.bar->SetPosition(frame.siblings.Length());
    }
    SortByName(frame.siblings);
    stack_.push_back(std::move(frame));
}

// Attaches the records of the open frames, innermost first: each group is
// attached to its parent before its own children are built, so the records
// are numbered and linked exactly as a depth-first recursion would do.
void QLTreeBuild::RunBuild() {
    while (!stack_.empty()) {
        Frame& frame = stack_.back();
        if (overBudget_) {
            AbandonBuild();
            break;
        }
        if (frame.next < frame.siblings.size()) {
            if (!frame.reserved) {
                // The children to come: these siblings and, for a group, its
                // projects after them.
                size_t coming = frame.siblings.size();
                if (frame.projectsPending) {
                    const ProjectsByGroup& projectsByGroup = reader_.ProjectsOfGroups();
                    const auto projects = projectsByGroup.find(frame.record->GetProjectXMLID());
                    if (projects != projectsByGroup.end()) coming += projects->second.size();
                }
                Reserve(*frame.record, coming);
                frame.reserved = true;
            }
            QLPanelNodeData* record = frame.siblings[frame.next];
            // The parent's copy costs as much as the record.
            if (!Spend(RecordBytes(*record))) continue;
            ++frame.next;
            record->SetParent(frame.record);
            frame.record->AddChild(*record);
            attached_.push_back(Attached{record->GetProjectID(), static_cast<uint32>(attached_.size()), record});
            if (!record->IsProject()) BeginChildren(record);  // may grow the stack
            continue;
        }
        if (frame.projectsPending) {
            frame.projectsPending = false;
            const int32 groupID = frame.record->GetProjectXMLID();
            ProjectsByGroup& projectsByGroup = reader_.ProjectsOfGroups();
            auto projects = projectsByGroup.find(groupID);
            if (projects != projectsByGroup.end()) {
                SortByName(projects->second);
                frame.siblings = projects->second;
                frame.next = 0;
                if (!frame.reserved) Reserve(*frame.record, frame.siblings.size());
                frame.reserved = true;
                groupsWithProjects_.insert(groupID);
            }
            continue;
        }
        if (frame.groupOrdinal != kNoGroup) building_[frame.groupOrdinal] = false;
        stack_.pop_back();
    }
}

void QLTreeBuild::Reserve(QLPanelNodeData& parent, size_t coming) const {
    // No more than the budget could still pay for: a document that repeats
    // ids stops the build long before its groups take all they name.
    coming = std::min(coming, budgetLeft_ / sizeof(QLPanelNodeData));
    parent.ReserveChildren(static_cast<int32>(static_cast<size_t>(parent.ChildCount()) + coming));
}

void QLTreeBuild::IndexAttached() {
    // Sorted in place (a stable sort would want a buffer of half the list).
    std::sort(attached_.begin(), attached_.end(), [](const Attached& a, const Attached& b) {
        return a.number != b.number ? a.number < b.number : a.order < b.order;
    });
    // Each record goes right after the one before it, so the hint is
    // mostly right and the insertion constant (a wrong hint, where the index
    // had entries in between, costs a search).
    auto hint = nodeIndex_.end();
    for (const Attached& a : attached_) hint = std::next(nodeIndex_.emplace_hint(hint, a.number, a.record));
    attached_.clear();
    attached_.shrink_to_fit();
}

void QLTreeBuild::FinishBuild(bool rootBuild) {
    IndexAttached();
    if (rootBuild) ReleaseUnattachedProjects();
    if (groupInsideItself_)
        ShowWarning("The projects document places a project group inside itself; the repeated group is shown empty.");
    if (overBudget_)
        ShowWarning(
            "The projects document repeats ids so often that its tree would not fit in memory; the projects "
            "tree is incomplete.");
}

bool QLTreeBuild::Spend(size_t bytes) {
    if (overBudget_) return false;
    if (bytes > budgetLeft_) {
        overBudget_ = true;
        return false;
    }
    budgetLeft_ -= bytes;
    return true;
}

void QLTreeBuild::AbandonBuild() {
    // Group records not yet attached belong to nobody else; project records
    // are freed with the unattached projects at the end of a root build.
    for (Frame& frame : stack_)
        for (size_t i = frame.next; i < frame.siblings.size(); ++i)
            if (!frame.siblings[i]->IsProject()) std::unique_ptr<QLPanelNodeData> unattached(frame.siblings[i]);
    stack_.clear();
    std::fill(building_.begin(), building_.end(), false);
}

// Project records whose group is not in the tree are never attached (nor
// those a stopped build did not reach); nothing else owns them, so they go at
// the end of the root's build.
void QLTreeBuild::ReleaseUnattachedProjects() {
    ProjectsByGroup& projectsByGroup = reader_.ProjectsOfGroups();
    for (auto it = projectsByGroup.begin(); it != projectsByGroup.end();) {
        if (groupsWithProjects_.count(it->first) && !overBudget_) {
            ++it;
            continue;
        }
        K2Vector<QLPanelNodeData*> kept;
        for (QLPanelNodeData* record : it->second) {
            const auto indexed = nodeIndex_.find(record->GetProjectID());
            if (indexed != nodeIndex_.end() && indexed->second == record)
                kept.push_back(record);
            else
                std::unique_ptr<QLPanelNodeData> unattached(record);
        }
        if (kept.empty()) {
            it = projectsByGroup.erase(it);
        } else {
            it->second = std::move(kept);
            ++it;
        }
    }
}
