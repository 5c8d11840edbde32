// Tree-building benchmark: builds the projects tree from generated projects
// documents of growing size, as the panel does it from the cached document
// (the reader's one pass over the file, then the tree), and compares it with
// a bare parse of the same file with the parser's default settings and a
// walk over every node and attribute. Runs alternate (bare, build, bare,
// build, ...) and the medians count. Prints a table of times, peak memory
// and the ratios the reader must keep:
//   - build time at most 1.2x the bare parse and walk at 100,000 projects;
//   - build peak memory at most 1.25x the bare parse's at 100,000 projects;
//   - time per project at 100,000 at most 2x the time per project at 1,000.
// Peak memory is measured by running each phase once in a forked child and
// reading the child's maximum resident set size.
//
// A second table builds documents made to hurt: ids repeated so that every
// group would take every project with every status code (at 40 KB and at
// 600 KB), groups nested 20,000 deep, and 2,000 references to one 50 KB
// entity. Each must finish in under 2 s and 200 MB; all but the deep one
// (a legal tree, built whole) with a warning.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <xercesc/dom/DOM.hpp>

#include "bench/BenchProjectsDocument.h"
#include "bench/BenchSupport.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"
#include "quillonui/xml/QLXercesInit.h"
#include "quillonui/xml/QLXmlDataHandling.h"
#include "tests/support/RecordingAlerts.h"

namespace {

// Ids repeated `n` times over: n status codes of one id, n groups of one id
// each naming a subgroup of that id, n projects in that group.
std::string MultiplyingDocument(int n) {
    std::string xml = "<quillon authenticated=\"1\" type=\"QUILLON_UPDATE\"><statuscodes>";
    for (int i = 0; i < n; ++i) xml += "<statuscode id=\"1\" name=\"S\"/>";
    xml += "</statuscodes><projectgroups>";
    for (int i = 0; i < n; ++i)
        xml +=
            "<projectgroup id=\"7\" name=\"G\"><projectgroups><projectgroup id=\"7\" name=\"G\"/></projectgroups>"
            "</projectgroup>";
    xml += "</projectgroups><projects>";
    for (int i = 0; i < n; ++i)
        xml += "<project id=\"" + std::to_string(i) + "\" name=\"P\" statuscodes=\"1\" project_group_id=\"7\"/>";
    return xml + "</projects></quillon>";
}

std::string DeepDocument(int depth) {
    std::string xml = "<quillon authenticated=\"1\" type=\"QUILLON_UPDATE\"><projectgroups>";
    for (int i = 1; i <= depth; ++i)
        xml += "<projectgroup name=\"G" + std::to_string(i) + "\" id=\"" + std::to_string(i) + "\"><projectgroups>";
    for (int i = 0; i < depth; ++i) xml += "</projectgroups></projectgroup>";
    return xml + "</projectgroups><projects><project name=\"P\" id=\"900000\" project_group_id=\"" +
           std::to_string(depth) + "\"/></projects></quillon>";
}

std::string EntityDocument(int references, size_t entityBytes) {
    std::string xml = "<!DOCTYPE r [<!ENTITY e \"" + std::string(entityBytes, 'e') + "\">]><r>";
    for (int i = 0; i < references; ++i) xml += "&e;";
    return xml + "</r>";
}

// A parse with the parser's default settings and a walk over every node
// and attribute.
void BareParse(const std::string& path) { qlbench::ParseAndWalk(path); }

// The whole build as the panel does it; answers the number of records.
size_t BuildTree(const std::string& path, double* seconds = nullptr) {
    QLPanelNodeIndex index;
    auto root = std::make_unique<QLPanelNodeData>();
    root->SetData(PMString("Root"), -1, false, -1);
    QLPanelNodeData* rootRecord = root.get();
    index.emplace(-1, root.release());
    size_t records = 0;
    {
        QLXmlDataHandling reader;
        const auto start = std::chrono::steady_clock::now();
        reader.ScanProjectsDocument(path);
        reader.SetNodeCounter(0);
        if (!reader.IsParseFailed()) reader.BuildTreeReleasingDocument(rootRecord, index);
        if (seconds) *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        records = index.size();
    }
    for (auto& entry : index) std::unique_ptr<QLPanelNodeData> owned(entry.second);
    return records;
}

}  // namespace

int main() {
    if (!QLXercesInit::EnsureInitialized()) {
        std::fprintf(stderr, "the XML parser could not be initialised\n");
        return 1;
    }
    const std::vector<qlbench::ProjectsDocumentSize> sizes{{1000, 20, 10}, {20000, 400, 20}, {100000, 2000, 100}};
    const auto folder = std::filesystem::temp_directory_path() / ("ql_tree_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);

    const long idlePeak = qlbench::PeakBytes([] {});
    std::printf(
        "Tree build vs bare parse and walk (times: medians of alternating runs; memory: peak RSS of a child, "
        "idle child %.1f MB)\n\n",
        static_cast<double>(idlePeak) / 1e6);
    std::printf("%9s %6s %5s %8s %9s %9s %6s %11s %10s %10s %6s\n", "projects", "groups", "codes", "file MB",
                "parse ms", "build ms", "time x", "us/project", "parse MB", "build MB", "mem x");

    struct Hostile {
        const char* what;
        std::string xml;
        bool warns;
    };
    const Hostile hostile[] = {
        {"ids multiplied, 200 each", MultiplyingDocument(200), true},
        {"ids multiplied, 3000 each", MultiplyingDocument(3000), true},
        {"groups nested 20,000 deep", DeepDocument(20000), false},
        {"2,000 uses of a 50 KB entity", EntityDocument(2000, 50000), true},
    };
    // Memory first, while this process is still small: a forked child starts
    // with its parent's resident pages.
    std::vector<double> hostilePeaks;
    for (const Hostile& h : hostile) {
        const std::string path = (folder / "hostile.xml").string();
        std::ofstream(path, std::ios::binary) << h.xml;
        hostilePeaks.push_back(static_cast<double>(qlbench::PeakBytes([&] {
                                                       qltest::RecordingAlerts quiet;
                                                       SetAlertSink(&quiet);
                                                       BuildTree(path);
                                                   }) -
                                                   idlePeak) /
                               1e6);
    }
    std::vector<std::string> paths;
    std::vector<long> parsePeaks, buildPeaks;
    for (const qlbench::ProjectsDocumentSize& size : sizes) {
        paths.push_back((folder / ("projects_" + std::to_string(size.projects) + ".xml")).string());
        qlbench::WriteProjectsDocument(paths.back(), size);
        parsePeaks.push_back(qlbench::PeakBytes([&] { BareParse(paths.back()); }));
        buildPeaks.push_back(qlbench::PeakBytes([&] { BuildTree(paths.back()); }));
    }

    double perProjectSmall = 0, perProjectLarge = 0, timeRatioLarge = 0, memRatioLarge = 0;
    for (size_t i = 0; i < sizes.size(); ++i) {
        const qlbench::ProjectsDocumentSize& size = sizes[i];
        const std::string& path = paths[i];
        const double fileMB = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
        const int runs = size.projects >= 100000 ? 5 : (size.projects >= 20000 ? 7 : 21);

        BareParse(path);  // warm the file cache
        size_t records = 0;
        std::vector<double> parses, builds;
        for (int run = 0; run < runs; ++run) {
            const auto start = std::chrono::steady_clock::now();
            BareParse(path);
            parses.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            double seconds = 0;
            records = BuildTree(path, &seconds);
            builds.push_back(seconds);
        }
        const double parse = qlbench::Median(parses);
        const double build = qlbench::Median(builds);
        const double parseMB = static_cast<double>(parsePeaks[i] - idlePeak) / 1e6;
        const double buildMB = static_cast<double>(buildPeaks[i] - idlePeak) / 1e6;
        const double perProject = build / size.projects * 1e6;

        std::printf("%9d %6d %5d %8.1f %9.1f %9.1f %6.2f %11.2f %10.1f %10.1f %6.2f\n", size.projects, size.groups,
                    size.statusCodes, fileMB, parse * 1e3, build * 1e3, build / parse, perProject, parseMB, buildMB,
                    buildMB / parseMB);
        if (records != static_cast<size_t>(size.projects + size.groups + 1))
            std::printf("  (%zu records built, expected %d)\n", records, size.projects + size.groups + 1);
        if (i == 0) perProjectSmall = perProject;
        if (i + 1 == sizes.size()) {
            perProjectLarge = perProject;
            timeRatioLarge = build / parse;
            memRatioLarge = buildMB / parseMB;
        }
    }
    const double scaling = perProjectLarge / perProjectSmall;
    std::printf("\nAt %d projects: build time %.2fx the bare parse and walk (target <= 1.2x): %s\n",
                sizes.back().projects, timeRatioLarge, timeRatioLarge <= 1.2 ? "met" : "NOT MET");
    std::printf(
        "At %d projects: build peak memory %.2fx the bare parse's, above the idle process (target <= 1.25x): %s\n",
        sizes.back().projects, memRatioLarge, memRatioLarge <= 1.25 ? "met" : "NOT MET");
    std::printf("Time per project at %d vs %d projects: %.2fx (target <= 2x): %s\n", sizes.back().projects,
                sizes.front().projects, scaling, scaling <= 2.0 ? "met" : "NOT MET");

    std::printf("\nDocuments made to hurt (targets: under 2 s and 200 MB each, with a warning where marked)\n");
    std::printf("%-30s %8s %9s %9s %-8s %s\n", "document", "file KB", "build ms", "peak MB", "warning", "");
    for (size_t i = 0; i < std::size(hostile); ++i) {
        const Hostile& h = hostile[i];
        const std::string path = (folder / "hostile.xml").string();
        std::ofstream(path, std::ios::binary) << h.xml;
        qltest::RecordingAlerts alerts;
        IAlertSink* previous = SetAlertSink(&alerts);
        std::vector<double> times;
        for (int run = 0; run < 3; ++run) {
            double seconds = 0;
            BuildTree(path, &seconds);
            times.push_back(seconds);
        }
        SetAlertSink(previous);
        const double peakMB = hostilePeaks[i];
        const double ms = qlbench::Median(times) * 1e3;
        const bool warned = !alerts.shown.empty();
        const bool met = ms < 2000 && peakMB < 200 && warned == h.warns;
        std::printf("%-30s %8.1f %9.1f %9.1f %-8s %s\n", h.what, static_cast<double>(h.xml.size()) / 1e3, ms, peakMB,
                    warned ? "yes" : "no", met ? "met" : "NOT MET");
        if (warned) std::printf("%-30s   %s\n", "", alerts.shown.front().message.GetUTF8String().c_str());
    }
    std::filesystem::remove_all(folder);
    return 0;
}
