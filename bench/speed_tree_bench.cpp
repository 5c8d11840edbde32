// Tree build against the streaming floor: the plug-in's build of the projects
// tree from the cached projects document (the reader's streaming scan, then
// the tree, as the panel's refresh does it) against a bare SAX2 pass over the
// same file that only counts elements and attributes. Both run in this one
// process with the parser set up once; runs alternate (pass, build, pass,
// build, ...) and the medians of their CPU times count. Memory is the peak
// resident set of a forked child that builds once, less an idle child's,
// per project.
//
//   speed_tree_bench              100,000 projects
//   speed_tree_bench --million    100,000 and 1,000,000 projects
//
// Prints one line per size with the ratio and the bytes per project, and
// whether the targets (at most 3x the pass's CPU, at most 700 bytes per
// project) are met.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "bench/BenchSupport.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"
#include "quillonui/xml/QLXercesInit.h"
#include "quillonui/xml/QLXmlDataHandling.h"

namespace {

constexpr double kTimeTarget = 3.0;
constexpr double kBytesTarget = 700;

struct Size {
    int projects;
    int groups;
    int statusCodes;
};

// The projects document of the tree build benchmark: groups nested below
// top-level groups (the subtrees of even top-level groups in nested
// `projectgroups` elements, of odd ones directly), projects spread over all
// groups, each with a few status codes and page ranges.
void WriteDocument(const std::string& path, const Size& size) {
    qlbench::Random rnd(42 + static_cast<uint64_t>(size.projects));
    const int topLevel = std::max(1, size.groups / 50);
    std::vector<std::vector<int>> children(static_cast<size_t>(size.groups) + 1);
    for (int g = topLevel + 1; g <= size.groups; ++g) children[static_cast<size_t>(1 + rnd.Below(g - 1))].push_back(g);

    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<quillon authenticated=\"1\" type=\"QUILLON_UPDATE\" create_projects=\"1\" filename=\"%project%_%date%\">\n"
           " <statuscodes>\n";
    for (int c = 1; c <= size.statusCodes; ++c)
        out << "  <statuscode id=\"" << c << "\" name=\"Status " << c << "\" description=\"Proofing status " << c
            << "\" bgcolor=\"" << (c * 40503) % 16777216 << "\" textcolor=\"0\"/>\n";
    out << " </statuscodes>\n <projectgroups>\n";
    struct Open {
        int group;
        size_t next;
        bool nested;
    };
    std::vector<Open> work;
    for (int top = 1; top <= topLevel; ++top) {
        const bool nested = (top % 2) == 0;
        work.push_back({top, static_cast<size_t>(-1), nested});
        while (!work.empty()) {
            Open& o = work.back();
            const auto& kids = children[static_cast<size_t>(o.group)];
            const std::string indent(2 + 2 * work.size(), ' ');
            if (o.next == static_cast<size_t>(-1)) {
                out << indent << "<projectgroup id=\"" << o.group << "\" name=\"Group " << (o.group * 7919) % 100003
                    << "\">\n";
                if (o.nested && !kids.empty()) out << indent << " <projectgroups>\n";
                o.next = 0;
            }
            if (o.next < kids.size()) {
                const int kid = kids[o.next++];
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
        const int codes = 3 + rnd.Below(3);
        for (int c = 0; c < codes; ++c) out << (c ? "," : "") << 1 + rnd.Below(size.statusCodes);
        out << "\">\n   <pages><page pagefrom=\"1\" pageto=\"" << 1 + rnd.Below(16) << "\"/>";
        if (rnd.Below(2)) out << "<page pagefrom=\"20\" pageto=\"24\"/>";
        out << "</pages>\n  </project>\n";
    }
    out << " </projects>\n</quillon>\n";
}

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The floor: a SAX2 pass that counts the elements and their attributes.
class CountingHandler : public xercesc::DefaultHandler {
public:
    void startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const,
                      const xercesc::Attributes& attributes) override {
        ++elements;
        this->attributes += attributes.getLength();
    }
    size_t elements = 0;
    size_t attributes = 0;
};

size_t SaxPass(const std::string& path) {
    std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader());
    reader->setFeature(xercesc::XMLUni::fgSAX2CoreNameSpaces, false);
    reader->setFeature(xercesc::XMLUni::fgSAX2CoreValidation, false);
    CountingHandler handler;
    reader->setContentHandler(&handler);
    reader->setErrorHandler(&handler);
    reader->parse(path.c_str());
    return handler.elements + handler.attributes;
}

// The panel's build from the cached document; answers the number of records.
size_t BuildTree(const std::string& path) {
    QLPanelNodeIndex index;
    auto root = std::make_unique<QLPanelNodeData>();
    root->SetData(PMString("Root"), -1, false, -1);
    QLPanelNodeData* rootRecord = root.get();
    index.emplace(-1, root.release());
    size_t records = 0;
    {
        QLXmlDataHandling reader;
        reader.ScanProjectsDocument(path);
        reader.SetNodeCounter(0);
        if (!reader.IsParseFailed()) reader.BuildTreeReleasingDocument(rootRecord, index);
        records = index.size();
    }
    for (auto& entry : index) std::unique_ptr<QLPanelNodeData> owned(entry.second);
    return records;
}

// CPU seconds of one build, the records' freeing left out (the panel keeps
// them for as long as it shows the tree).
double TimedBuild(const std::string& path, size_t& records) {
    QLPanelNodeIndex index;
    auto root = std::make_unique<QLPanelNodeData>();
    root->SetData(PMString("Root"), -1, false, -1);
    QLPanelNodeData* rootRecord = root.get();
    index.emplace(-1, root.release());
    double seconds = 0;
    {
        QLXmlDataHandling reader;
        const double start = CpuSeconds();
        reader.ScanProjectsDocument(path);
        reader.SetNodeCounter(0);
        if (!reader.IsParseFailed()) reader.BuildTreeReleasingDocument(rootRecord, index);
        seconds = CpuSeconds() - start;
    }
    records = index.size();
    for (auto& entry : index) std::unique_ptr<QLPanelNodeData> owned(entry.second);
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    bool million = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--million") == 0) {
            million = true;
        } else {
            std::fprintf(stderr, "usage: %s [--million]\n", argv[0]);
            return 2;
        }
    }
    if (!QLXercesInit::EnsureInitialized()) {
        std::fprintf(stderr, "the XML parser could not be initialised\n");
        return 1;
    }
    std::vector<Size> sizes{{100000, 2000, 100}};
    if (million) sizes.push_back({1000000, 20000, 100});
    const auto folder = std::filesystem::temp_directory_path() / ("ql_speed_tree_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);

    // Memory first, while this process is small: a forked child starts with
    // its parent's resident pages.
    const long idlePeak = qlbench::PeakBytes([] {});
    std::vector<std::string> paths;
    std::vector<double> bytesPerProject;
    for (const Size& size : sizes) {
        paths.push_back((folder / ("projects_" + std::to_string(size.projects) + ".xml")).string());
        WriteDocument(paths.back(), size);
        const long peak = qlbench::PeakBytes([&] { BuildTree(paths.back()); });
        bytesPerProject.push_back(static_cast<double>(peak - idlePeak) / size.projects);
    }

    for (size_t i = 0; i < sizes.size(); ++i) {
        const Size& size = sizes[i];
        const std::string& path = paths[i];
        const int runs = size.projects >= 1000000 ? 3 : 7;
        SaxPass(path);  // warms the file cache
        std::vector<double> passes, builds;
        size_t records = 0;
        for (int run = 0; run < runs; ++run) {
            const double start = CpuSeconds();
            SaxPass(path);
            passes.push_back(CpuSeconds() - start);
            builds.push_back(TimedBuild(path, records));
        }
        const double pass = qlbench::Median(passes);
        const double build = qlbench::Median(builds);
        const double ratio = build / pass;
        const bool met = ratio <= kTimeTarget && bytesPerProject[i] <= kBytesTarget;
        std::printf(
            "tree build vs SAX2 pass at %d projects: %.2fx CPU (%.0f ms vs %.0f ms, %d runs), %.0f bytes/project "
            "(targets <= %.0fx, <= %.0f): %s\n",
            size.projects, ratio, build * 1e3, pass * 1e3, runs, bytesPerProject[i], kTimeTarget, kBytesTarget,
            met ? "met" : "NOT MET");
        if (records != static_cast<size_t>(size.projects + size.groups + 1))
            std::printf("  (%zu records built, expected %d)\n", records, size.projects + size.groups + 1);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
