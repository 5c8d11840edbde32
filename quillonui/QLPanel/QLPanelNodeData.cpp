/*
 * Implements the tree record: copying, adding children, status codes and page ranges, equality and
 * the two sort orders. Copies duplicate the children vector deeply, keep the parent pointer
 * unchanged and share the immutable status code objects. The Reserve methods ignore zero and
 * negative counts, so a count read from a document can be passed as it is.
 */
#include "quillonui/QLPanel/QLPanelNodeData.h"

#include <algorithm>

#include "host/sdk/PlatformEncoding.h"

QLPanelNodeData::QLPanelNodeData() = default;
QLPanelNodeData::~QLPanelNodeData() = default;

// The size limit is only enforced on 64-bit builds; on other builds the condition is always true.
static_assert(sizeof(QLPanelNodeData) <= 176 || sizeof(void*) != 8, "a record grew past 176 bytes");

QLPanelNodeData::QLPanelNodeData(const QLPanelNodeData& other) { CopyNodeData(other); }

QLPanelNodeData& QLPanelNodeData::operator=(const QLPanelNodeData& other) {
    // Self-assignment is skipped so that CopyNodeData never assigns the children vector from
    // itself.
    if (this != &other) CopyNodeData(other);
    return *this;
}

void QLPanelNodeData::CopyNodeData(const QLPanelNodeData& other) {
    // A vector copy copies each child with its own children, so the whole
    // subtree is duplicated and shares nothing with `other`.
    children_ = other.children_;
    name_ = other.name_;
    isProject_ = other.isProject_;
    serverID_ = other.serverID_;
    nodeNumber_ = other.nodeNumber_;
    // The parent pointer is copied as it is, so a copy points at the same indexed parent record,
    // not at a copy of it.
    parent_ = other.parent_;
    // Only the shared pointers are copied: the copy and the original hold the same StatusCodeInfo
    // objects.
    statusCodes_ = other.statusCodes_;
    fileNameText_ = other.fileNameText_;
    fileNameTranslatable_ = other.fileNameTranslatable_;
    // PageInfoList copies its ranges into its own storage, so the copy shares no ranges with the
    // original.
    pageInfos_ = other.pageInfos_;
}

void QLPanelNodeData::SetData(const PMString& name, int32 serverID, bool isProject, int32 nodeNumber) {
    name_ = name;
    serverID_ = serverID;
    isProject_ = isProject;
    nodeNumber_ = nodeNumber;
}

void QLPanelNodeData::AddChild(const QLPanelNodeData& child) { children_.push_back(child); }

void QLPanelNodeData::ReserveChildren(int32 count) {
    // A zero or negative count is ignored instead of being converted to a huge size_t.
    if (count > 0) children_.reserve(static_cast<size_t>(count));
}

void QLPanelNodeData::SortChildren() {
    // std::sort is not stable, so siblings of one kind with equal names may end up in either
    // order.
    std::sort(children_.begin(), children_.end(),
              [](const QLPanelNodeData& a, const QLPanelNodeData& b) { return sort_function(a, b); });
}

void QLPanelNodeData::AddStatusCode(const StatusCodeInfo& status) {
    // Each call makes a new shared object, so equal codes added through this overload are not
    // shared with each other.
    statusCodes_.push_back(std::make_shared<const StatusCodeInfo>(status));
}

void QLPanelNodeData::AddStatusCode(std::shared_ptr<const StatusCodeInfo> status) {
    // A null pointer is dropped, so GetNthStatus never dereferences null.
    if (status) statusCodes_.push_back(std::move(status));
}

void QLPanelNodeData::ReserveStatusCodes(int32 count) {
    if (count > 0) statusCodes_.reserve(static_cast<size_t>(count));
}

void QLPanelNodeData::AddPageInfo(const PageInfo& pages) { pageInfos_.push_back(pages); }

void QLPanelNodeData::ReservePageInfos(int32 count) {
    if (count > 0) pageInfos_.reserve(static_cast<size_t>(count));
}

bool QLPanelNodeData::NameLess(const QLPanelNodeData& a, const QLPanelNodeData& b) {
    return PlatformEncoding::Compare(a.name_.GetUTF8String(), b.name_.GetUTF8String()) < 0;
}

bool QLPanelNodeData::operator==(const QLPanelNodeData& other) const {
    // Children are compared with this same operator, so equality walks the whole copied subtree
    // pairwise; names are compared as UTF-8 text.
    return parent_ == other.parent_ && name_.GetUTF8String() == other.name_.GetUTF8String() &&
           children_.size() == other.children_.size() &&
           std::equal(children_.begin(), children_.end(), other.children_.begin()) &&
           serverID_ == other.serverID_ && isProject_ == other.isProject_ && nodeNumber_ == other.nodeNumber_;
}

bool sort_function(const QLPanelNodeData& a, const QLPanelNodeData& b) {
    // When the kinds differ, the group goes first: a group against a project gives true, a project
    // against a group gives false.
    if (a.IsProject() != b.IsProject()) return !a.IsProject();
    return QLPanelNodeData::NameLess(a, b);
}

bool sort_function(const QLPanelNodeData* a, const QLPanelNodeData* b) { return QLPanelNodeData::NameLess(*a, *b); }
