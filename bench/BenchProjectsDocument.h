/*
 * Writes a made-up projects document of a chosen size for the tree benchmarks: the status codes,
 * then a generated group hierarchy written depth first, then the projects, each tied to a random
 * group. One Random, seeded from the project count, drives both the hierarchy and the projects, so
 * the same size always gives the same file.
 */
#pragma once
// The projects document the tree benchmarks build from, written at a given
// size (tree_build_bench, speed_tree_bench).
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"

namespace qlbench {

// Groups and status codes get ids from 1 up to their counts; project ids start at 100001.
struct ProjectsDocumentSize {
    int projects;
    int groups;
    int statusCodes;
};

// Writes a projects document: groups nested below top-level groups (the
// subtrees of even top-level groups in nested `projectgroups` elements, of
// odd ones directly), projects spread over all groups, each with a few
// status codes and page ranges.
inline void WriteProjectsDocument(const std::string& path, const ProjectsDocumentSize& size) {
    qlbench::Random rnd(42 + static_cast<uint64_t>(size.projects));
    const int topLevel = std::max(1, size.groups / 50);
    std::vector<std::vector<int>> children(static_cast<size_t>(size.groups) + 1);
    // Each group past the top-level ones gets a parent with a smaller id (1 + Below(g - 1) lies in
    // 1..g-1), so the links form a forest rooted at groups 1..topLevel; for example, 1,000 groups
    // give 20 roots.
    for (int g = topLevel + 1; g <= size.groups; ++g) children[static_cast<size_t>(1 + rnd.Below(g - 1))].push_back(g);

    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<quillon authenticated=\"1\" type=\"QUILLON_UPDATE\" create_projects=\"1\" filename=\"%project%_%date%\">\n"
           " <statuscodes>\n";
    for (int c = 1; c <= size.statusCodes; ++c)
        out << "  <statuscode id=\"" << c << "\" name=\"Status " << c << "\" description=\"Proofing status " << c
            << "\" bgcolor=\"" << (c * 40503) % 16777216 << "\" textcolor=\"0\"/>\n";
    out << " </statuscodes>\n <projectgroups>\n";

    // Depth-first writing with an explicit stack (the nesting is generated).
    struct Open {
        int group;
        // Index of the next child to write; it stays size_t(-1) until the opening tag has been
        // written.
        size_t next;
        bool nested;
    };
    std::vector<Open> work;
    for (int top = 1; top <= topLevel; ++top) {
        const bool nested = (top % 2) == 0;
        work.push_back({top, static_cast<size_t>(-1), nested});
        while (!work.empty()) {
            // o points into work, so it must not be used after the push_back below, which may
            // reallocate; the continue right after it keeps to that.
            Open& o = work.back();
            const auto& kids = children[static_cast<size_t>(o.group)];
            // The stack depth sets the indent: a top-level group, with one entry on the stack,
            // gets four spaces.
            const std::string indent(2 + 2 * work.size(), ' ');
            if (o.next == static_cast<size_t>(-1)) {
                out << indent << "<projectgroup id=\"" << o.group << "\" name=\"Group " << (o.group * 7919) % 100003
                    << "\">\n";
                if (o.nested && !kids.empty()) out << indent << " <projectgroups>\n";
                o.next = 0;
            }
            if (o.next < kids.size()) {
                const int kid = kids[o.next++];
                // A child takes its top-level group's nesting mode, so a whole subtree is either
                // all nested or all flat.
                work.push_back({kid, static_cast<size_t>(-1), nested});
                continue;
            }
            if (o.nested && !kids.empty()) out << indent << " </projectgroups>\n";
            out << indent << "</projectgroup>\n";
            work.pop_back();
        }
    }
    out << " </projectgroups>\n <projects>\n";
    for (int p = 1; p <= size.projects; ++p) {
        out << "  <project id=\"" << 100000 + p << "\" name=\"Project "
            << (static_cast<uint64_t>(p) * 2654435761u) % 1000003 << "\" filename_text=\"PRJ" << p
            << "\" project_group_id=\"" << 1 + rnd.Below(size.groups) << "\" statuscodes=\"";
        // Three to five codes per project, and an id may repeat.
        const int codes = 3 + rnd.Below(3);
        for (int c = 0; c < codes; ++c) out << (c ? "," : "") << 1 + rnd.Below(size.statusCodes);
        out << "\">\n   <pages><page pagefrom=\"1\" pageto=\"" << 1 + rnd.Below(16) << "\"/>";
        // About half the projects get a second page range.
        if (rnd.Below(2)) out << "<page pagefrom=\"20\" pageto=\"24\"/>";
        out << "</pages>\n  </project>\n";
    }
    out << " </projects>\n</quillon>\n";
}

}  // namespace qlbench
