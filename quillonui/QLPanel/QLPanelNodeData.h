#pragma once
// One node of the projects tree: the invisible root, a project group or a
// project.
//
// Records are plain values. The indexed record of a node (the one in the
// node index, keyed by node number) is authoritative: a parent's children
// vector holds copies taken when each child was added, so a group's copy in
// its parent's list may lack the children the indexed record has. Walk from
// a child copy to its children through the index by node number. The parent
// pointer of every record, indexed or copy, points at the indexed record of
// the parent; it is never owned.
#include <map>
#include <memory>
#include <string>

#include "host/sdk/HostTypes.h"
#include "host/sdk/K2Vector.h"
#include "host/sdk/PMString.h"
#include "quillonui/QLPanel/PageInfo.h"
#include "quillonui/QLPanel/PageInfoList.h"
#include "quillonui/QLPanel/StatusCodeInfo.h"

class QLPanelNodeData {
public:
    // An empty, unnamed record that is not a project and has no parent. Every
    // creator calls SetData at once for the server id and node number.
    QLPanelNodeData();
    ~QLPanelNodeData();

    // Copies every field; children deeply, the parent pointer as it is.
    QLPanelNodeData(const QLPanelNodeData& other);
    QLPanelNodeData& operator=(const QLPanelNodeData& other);
    // Moves keep containers cheap to grow and sort; the result equals a copy.
    QLPanelNodeData(QLPanelNodeData&& other) noexcept = default;
    QLPanelNodeData& operator=(QLPanelNodeData&& other) noexcept = default;

    void SetData(const PMString& name, int32 serverID, bool isProject, int32 nodeNumber);

    const PMString& GetNodeName() const { return name_; }
    bool IsProject() const { return isProject_; }
    // The node number: unique within one tree, -1 for the root.
    int32 GetProjectID() const { return nodeNumber_; }
    // The server id (`id` in the projects document), -1 for the root.
    int32 GetProjectXMLID() const { return serverID_; }

    QLPanelNodeData* GetParent() const { return parent_; }
    void SetParent(QLPanelNodeData* parent) { parent_ = parent; }

    // Appends a copy of `child`.
    void AddChild(const QLPanelNodeData& child);
    // Room for `count` children in all, so that adding them moves none.
    void ReserveChildren(int32 count);
    int32 ChildCount() const { return children_.Length(); }
    // The child copy at `index` (from 0, below ChildCount()), in place.
    QLPanelNodeData& GetNthChild(int32 index) { return children_[static_cast<size_t>(index)]; }
    const QLPanelNodeData& GetNthChild(int32 index) const { return children_[static_cast<size_t>(index)]; }
    // Orders the children: groups before projects, each kind by name.
    void SortChildren();

    // Appends a copy of `status`.
    void AddStatusCode(const StatusCodeInfo& status);
    // Appends a status code that stays shared: the projects offering one
    // code of the document, and every copy of their records, hold one
    // StatusCodeInfo, which nobody changes.
    void AddStatusCode(std::shared_ptr<const StatusCodeInfo> status);
    // Room for `count` status codes in all, so that adding them moves none.
    void ReserveStatusCodes(int32 count);
    int32 StatusCount() const { return static_cast<int32>(statusCodes_.size()); }
    const StatusCodeInfo& GetNthStatus(int32 index) const { return *statusCodes_[static_cast<size_t>(index)]; }

    void AddPageInfo(const PageInfo& pages);
    // Room for `count` page ranges in all.
    void ReservePageInfos(int32 count);
    int32 PageInfoCount() const { return static_cast<int32>(pageInfos_.size()); }
    const PageInfo& GetNthPageInfo(int32 index) const { return pageInfos_[static_cast<size_t>(index)]; }

    void SetPrjFileNameText(const PMString& text) {
        fileNameText_ = text.GetUTF8String();
        fileNameTranslatable_ = text.IsTranslatable();
    }
    PMString GetPrjFileNameText() const {
        PMString text(fileNameText_);
        text.SetTranslatable(fileNameTranslatable_);
        return text;
    }
    // The file name text's length in UTF-8 bytes.
    size_t PrjFileNameTextBytes() const { return fileNameText_.size(); }

    // Same parent pointer, name, children (pairwise, in order), server id,
    // project flag and node number. Status codes, page ranges and the file
    // name text take no part.
    bool operator==(const QLPanelNodeData& other) const;

private:
    friend bool sort_function(const QLPanelNodeData& a, const QLPanelNodeData& b);
    friend bool sort_function(const QLPanelNodeData* a, const QLPanelNodeData* b);
    static bool NameLess(const QLPanelNodeData& a, const QLPanelNodeData& b);
    void CopyNodeData(const QLPanelNodeData& other);

    // The members are laid out so that a record takes 176 bytes and one or
    // two page ranges need no allocation: the tree holds two records per
    // project (the indexed record and its parent's copy).
    K2Vector<QLPanelNodeData> children_;
    PMString name_;
    bool isProject_ = false;
    bool fileNameTranslatable_ = true;
    int32 serverID_ = -1;
    int32 nodeNumber_ = -1;
    QLPanelNodeData* parent_ = nullptr;
    // The status codes in order; each is immutable, so records and their
    // copies share them instead of copying their texts.
    K2Vector<std::shared_ptr<const StatusCodeInfo>> statusCodes_;
    std::string fileNameText_;  // UTF-8, as a PMString holds it
    PageInfoList pageInfos_;
};

// The node index: node number to record. Whoever holds the index owns the
// records in it (the panel data model while the panel shows the tree).
using QLPanelNodeIndex = std::map<int32, QLPanelNodeData*>;

// Name order of two records: their names as the platform's 8-bit text,
// compared byte by byte as unsigned values, a prefix first (so "Alpha",
// "alpha", "beta").
//
// Record order, used by SortChildren: groups before projects, then by name.
bool sort_function(const QLPanelNodeData& a, const QLPanelNodeData& b);
// Pointer order, used for a list of new siblings of one kind: by name only.
bool sort_function(const QLPanelNodeData* a, const QLPanelNodeData* b);
