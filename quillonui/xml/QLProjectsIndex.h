#pragma once
// What the projects tree is built from: the parts of a projects document the
// build reads, taken out of the document in one pass (QLProjectsScanner), so
// that a build needs neither the document nor its parse and stays linear in
// the document's size. Plain data; every text in platform (8-bit) form.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/sdk/HostTypes.h"
#include "quillonui/QLPanel/PageInfo.h"
#include "quillonui/QLPanel/StatusCodeInfo.h"

struct QLProjectsIndex {
    // Where an attribute is missing, an `id` reads as -1.
    static constexpr int32 kNoID = -1;
    static constexpr size_t kNone = static_cast<size_t>(-1);

    // The root element's attributes that the readers of a projects reply
    // look at; empty optionals for missing attributes.
    struct RootAttributes {
        std::optional<std::string> authenticated;
        std::optional<std::string> type;
        std::optional<std::string> createProjects;
        std::optional<std::string> fileName;
        std::optional<std::string> replacePaths;
    };
    RootAttributes root;

    // Groups. The groups container is the first `projectgroups` element
    // below the root. A group (`projectgroup` element below it, at any
    // depth) keeps its children in a container: its own first
    // `projectgroups` element, or the group element itself when it has none.
    // Of several groups with one id, the first in document order counts.
    struct ChildGroup {
        std::string name;  // not empty
        int32 id;          // not kNoID
    };
    struct Container {
        int32 nodeCount = 0;             // every child node, for the progress bar
        std::vector<ChildGroup> groups;  // the direct child groups with a name and an id
    };
    std::vector<Container> containers;
    size_t rootContainer = kNone;                 // the groups container's, or kNone
    std::unordered_map<int32, size_t> groupByID;  // server id to group slot
    std::vector<size_t> groupContainers;          // by group slot: its container

    // Status codes: the `statuscode` elements below the first `statuscodes`
    // element, in document order, and by `id` text (empty for a missing id)
    // the positions of those with that text (ascending). The records of
    // the tree share these codes.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    std::vector<std::shared_ptr<const StatusCodeInfo>> statusCodes;
    std::unordered_map<std::string, std::vector<uint32_t>, TextHash, std::equal_to<>> statusByID;

    // Projects: the `project` elements below the first `projects` element, in
    // document order, each with the `page` elements below its first `pages`
    // element (a range of `pages`: the page elements below any such `pages`
    // element, in document order).
    struct Project {
        std::string name;
        int32 id = kNoID;
        std::string fileNameText;
        std::string statusCodes;  // the attribute's text, ids separated by commas
        int32 groupID = 0;
        size_t pageRange = kNone;  // into pageRanges, or kNone without pages
    };
    struct PageRange {
        size_t begin = 0;
        size_t end = 0;
    };
    bool projectsSection = false;  // the document has a `projects` element
    std::vector<Project> projects;
    std::vector<PageRange> pageRanges;
    std::vector<PageInfo> pages;
};
