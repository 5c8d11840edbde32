#pragma once
// The pages a project allows a send of: the numbers of its page ranges, and
// the pages of a document named by those numbers. A range can be far larger
// than any document, so the numbers are kept as merged intervals and
// counted, never listed one by one.
#include <set>
#include <utility>
#include <vector>

#include "host/sdk/HostTypes.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"

class IPageList;

class QLAllowedPages {
public:
    // The numbers of the project's page ranges; a range whose first page
    // comes after its last allows nothing.
    explicit QLAllowedPages(const QLPanelNodeData& project);

    // How many numbers the ranges allow.
    int64 Count() const { return count_; }
    bool Allows(int64 number) const;

    // The pages of `pages` named by an allowed number: for each number, the
    // page whose name is that number in decimal (a name with the section
    // prefix first, then a plain one; the first such page in document
    // order). Only names the document has can match, so the candidates come
    // from the pages' own names.
    std::set<UID> PagesIn(const IPageList& pages) const;

private:
    // Merged, sorted, disjoint and not adjacent.
    std::vector<std::pair<int64, int64>> ranges_;
    int64 count_ = 0;
};
