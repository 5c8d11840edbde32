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

#include "bench/BenchProjectsDocument.h"
#include "bench/BenchSupport.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"
#include "quillonui/xml/QLXercesInit.h"
#include "quillonui/xml/QLXmlDataHandling.h"

namespace {

constexpr double kTimeTarget = 3.0;
constexpr double kBytesTarget = 700;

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
    std::vector<qlbench::ProjectsDocumentSize> sizes{{100000, 2000, 100}};
    if (million) sizes.push_back({1000000, 20000, 100});
    const auto folder = std::filesystem::temp_directory_path() / ("ql_speed_tree_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);

    // Memory first, while this process is small: a forked child starts with
    // its parent's resident pages.
    const long idlePeak = qlbench::PeakBytes([] {});
    std::vector<std::string> paths;
    std::vector<double> bytesPerProject;
    for (const qlbench::ProjectsDocumentSize& size : sizes) {
        paths.push_back((folder / ("projects_" + std::to_string(size.projects) + ".xml")).string());
        qlbench::WriteProjectsDocument(paths.back(), size);
        const long peak = qlbench::PeakBytes([&] { BuildTree(paths.back()); });
        bytesPerProject.push_back(static_cast<double>(peak - idlePeak) / size.projects);
    }

    for (size_t i = 0; i < sizes.size(); ++i) {
        const qlbench::ProjectsDocumentSize& size = sizes[i];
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
