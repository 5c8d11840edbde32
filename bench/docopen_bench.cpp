// Benchmarks of the paths that read the cached projects document around a
// document's opening, and of what the tree keeps:
//   open    the document-open flow on a linked document with 1,000 placed
//           files to relink (relink, copy check, status question answered
//           Cancel) against a cached projects document of 10,000 and of
//           100,000 projects, next to a bare parse and walk of that cache;
//           target at 100,000: at most 0.3x the bare parse and walk.
//   codes   the tree build of a projects document whose projects repeat one
//           status-code id (25 and 250 projects, each naming id 1 a thousand
//           times, with 100 and 1,000 codes of id 1: about 55 KB and 545 KB);
//           target: under 1 s at 545 KB.
//   memory  the heap the built tree keeps per project, at 100,000 and at
//           1,000,000 projects; target: at most 1 KB per project.
// Runs of the two sizes (and of the flow and the bare walk) alternate; the
// medians count. Peak memory: the maximum resident size of a forked child
// that runs one phase, less that of an idle child (the opening's: less that
// of a child that makes the host and the document and does not open it).
//   docopen_bench [open|codes|memory]... [--runs N]
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "host/app/HostApplication.h"
#include "host/app/HostUI.h"
#include "host/sdk/CAlert.h"
#include "host/sdk/IDocument.h"
#include "host/sdk/ILinkManager.h"
#include "host/sdk/IPanelMgr.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/UIServices.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/docopen/QLCopyCheck.h"
#include "quillonui/docopen/QLRelink.h"
#include "quillonui/docopen/QLStatusOnOpen.h"
#include "quillonui/plugin/QLUIPlugIn.h"
#include "quillonui/xml/QLXercesInit.h"
#include "quillonui/xml/QLXmlDataHandling.h"
#include "store/QLStore.h"
#include "store/api/IQLDocumentData.h"
#include "store/api/IQLSettings.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Answers every alert with its default button (the status question's is
// Cancel) and counts them, and the status questions among them.
class DefaultAnswers : public IAlertSink {
public:
    int16 ShowAlert(const AlertRequest& request) override {
        ++shown;
        if (request.message.GetUTF8String().rfind("Page ", 0) == 0) ++questions;
        return request.defaultButton;
    }
    int shown = 0;
    int questions = 0;
};

// A cached projects document: status codes first, then flat groups, then the
// projects (server ids 100001...), each with a few codes and a page range.
// The root prescribes two relink pairs that swap two folders.
void WriteProjects(const fs::path& path, int projects, const std::string& replacePaths) {
    qlbench::Random rnd(7 + static_cast<uint64_t>(projects));
    const int groups = std::max(1, projects / 50);
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quillon authenticated=\"1\" type=\"QUILLON_UPDATE\" "
           "filename=\"%project%\" replacepaths=\""
        << replacePaths << "\">\n <statuscodes>\n";
    for (int c = 1; c <= 100; ++c)
        out << "  <statuscode id=\"" << c << "\" name=\"Status " << c << "\" description=\"Proofing step " << c
            << "\" bgcolor=\"" << c * 977 << "\" textcolor=\"0\"/>\n";
    out << " </statuscodes>\n <projectgroups>\n";
    for (int g = 1; g <= groups; ++g) out << "  <projectgroup id=\"" << g << "\" name=\"Group " << g << "\"/>\n";
    out << " </projectgroups>\n <projects>\n";
    for (int p = 1; p <= projects; ++p) {
        out << "  <project id=\"" << 100000 + p << "\" name=\"Project " << (p * 7919) % 1000003
            << "\" filename_text=\"P" << p << "\" project_group_id=\"" << 1 + rnd.Below(groups) << "\" statuscodes=\"";
        for (int c = 0, n = 3 + rnd.Below(3); c < n; ++c) out << (c ? "," : "") << 1 + rnd.Below(100);
        out << "\">\n   <pages><page pagefrom=\"1\" pageto=\"" << 1 + rnd.Below(16) << "\"/></pages>\n  </project>\n";
    }
    out << " </projects>\n</quillon>\n";
}

// The plug-in in a host of its own (store, factories, user interface), its
// folder under `folder`, with the server address of a port nobody listens on.
class Host {
public:
    explicit Host(const fs::path& folder) {
        fs::create_directories(folder / "data" / "Quillon");
        ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
        QLStore::SetStorageFile((folder / "settings").string());
        QLStore::Register();
        app_ = std::make_unique<HostApplication>();
        QLUIPlugIn::Instance().SetPluginID(PluginID{1});
        QLUIPlugIn::Instance().LoadFactories();
        ui_ = std::make_unique<HostUI>();
        InterfacePtr<IQLSettings> settings(app_->GetWorkspaceRef(), UseDefaultIID());
        settings->SetServerURL(PMString("http://127.0.0.1:9"));
        settings->SetUserName(PMString("designer"));
        settings->SetChangeStatusOnOpen(kTrue);
        settings->SetChangeStatusTo(PMString("Status 42"));
        settings->SetAutomaticRelink(kTrue);
    }
    ~Host() {
        ui_.reset();
        app_.reset();
        QLUIPlugIn::Instance().UnloadFactories();
        QLStore::SetStorageFile("");
    }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    HostApplication& App() { return *app_; }

private:
    std::unique_ptr<HostApplication> app_;
    std::unique_ptr<HostUI> ui_;
};

// A linked document of 4 pages with `files` placed files of folder `from`.
UIDRef LinkedDocument(Host& host, int32 projectID, const fs::path& from, int files) {
    DocumentManager::NewDocumentOptions options;
    options.name = PMString("Catalogue.indd");
    options.pageCount = 4;
    const UIDRef doc = host.App().GetDocumentManager().New(options).doc;
    InterfacePtr<IQLDocumentData> data(doc, UseDefaultIID());
    data->SetProjectID(projectID);
    data->SetDocumentName(PMString("Catalogue.indd"));
    InterfacePtr<ILinkManager> links(doc, UseDefaultIID());
    for (int i = 0; i < files; ++i) {
        UID link = kInvalidUID;
        PMString why;
        if (links->PlaceFile(IDFile((from / (std::to_string(i) + ".tif")).string()), 1 + i % 4, link, why) != kSuccess)
            std::fprintf(stderr, "cannot place: %s\n", why.GetUTF8String().c_str());
    }
    return doc;
}

// One opening of the linked document as the responder runs it. The panel is
// put away afterwards, so that every opening finds it as the first does.
void OpenFlow(const UIDRef& doc) {
    QLRelink::RelinkPaths(doc);
    QLCopyCheck::ValidateMetaData(doc);
    QLStatusOnOpen::ChangeStatus(doc);
    if (InterfacePtr<IPanelMgr> panels(UIServices::QueryPanelMgr()); panels)
        panels->HidePanelByWidgetID(kQLUIPanelWidgetID);
}

void MakeFiles(const fs::path& folder, int n) {
    fs::create_directories(folder);
    for (int i = 0; i < n; ++i) std::ofstream(folder / (std::to_string(i) + ".tif")) << "image";
}

void Open(const fs::path& folder, int runs) {
    constexpr int kFiles = 1000;
    const std::vector<int> sizes{10000, 100000};
    const fs::path a = folder / "a", b = folder / "b";
    MakeFiles(a, kFiles);
    MakeFiles(b, kFiles);
    const long idle = qlbench::PeakBytes([] {});
    std::printf("Opening a linked document with %d placed files to relink (relink, copy check, status question)\n",
                kFiles);
    std::printf("%9s %8s %10s %10s %8s %12s %10s %10s\n", "projects", "file MB", "walk ms", "open ms", "open x",
                "us/project", "walk MB", "open MB");
    DefaultAnswers answers;
    IAlertSink* previous = SetAlertSink(&answers);
    std::vector<std::vector<double>> walks(sizes.size()), opens(sizes.size());
    std::vector<fs::path> caches;
    std::vector<double> walkMB, openMB;
    for (const int size : sizes) {
        const fs::path cache = folder / ("projects_" + std::to_string(size) + ".xml");
        WriteProjects(cache, size, a.string() + "/|" + b.string() + "/;" + b.string() + "/|" + a.string() + "/");
        caches.push_back(cache);
        walkMB.push_back(
            static_cast<double>(qlbench::PeakBytes([&] { qlbench::ParseAndWalk(cache.string()); }) - idle) / 1e6);
        // The host and the document are made before the measured opening.
        const auto setUp = [&](bool open) {
            Host host(folder / "host");
            fs::copy_file(cache, folder / "host" / "data" / "Quillon" / "projects.xml",
                          fs::copy_options::overwrite_existing);
            const UIDRef doc = LinkedDocument(host, 100000 + size / 2, a, kFiles);
            if (open) OpenFlow(doc);
        };
        const long ready = qlbench::PeakBytes([&] { setUp(false); });
        openMB.push_back(static_cast<double>(qlbench::PeakBytes([&] { setUp(true); }) - ready) / 1e6);
    }
    {
        Host host(folder / "host");
        std::vector<UIDRef> docs;
        for (size_t i = 0; i < sizes.size(); ++i)
            docs.push_back(LinkedDocument(host, 100000 + sizes[i] / 2, a, kFiles));
        const fs::path cached = folder / "host" / "data" / "Quillon" / "projects.xml";
        for (int run = 0; run < runs; ++run) {
            for (size_t i = 0; i < sizes.size(); ++i) {
                fs::copy_file(caches[i], cached, fs::copy_options::overwrite_existing);
                auto start = Clock::now();
                qlbench::ParseAndWalk(caches[i].string());
                walks[i].push_back(Since(start));
                answers.questions = 0;
                start = Clock::now();
                OpenFlow(docs[i]);
                opens[i].push_back(Since(start));
                if (answers.questions != 1) std::fprintf(stderr, "the opening asked %d questions\n", answers.questions);
            }
        }
    }
    SetAlertSink(previous);
    double perSmall = 0, perLarge = 0, ratioLarge = 0;
    for (size_t i = 0; i < sizes.size(); ++i) {
        const double walk = qlbench::Median(walks[i]), open = qlbench::Median(opens[i]);
        const double per = open / sizes[i] * 1e6;
        std::printf("%9d %8.1f %10.1f %10.1f %8.2f %12.3f %10.1f %10.1f\n", sizes[i],
                    static_cast<double>(fs::file_size(caches[i])) / 1e6, walk * 1e3, open * 1e3, open / walk, per,
                    walkMB[i], openMB[i]);
        if (i == 0) perSmall = per;
        perLarge = per;
        ratioLarge = open / walk;
    }
    std::printf(
        "Per project at %d vs %d: %.2fx. At %d: the opening takes %.2fx the bare parse and walk "
        "(target <= 0.3x): %s\n\n",
        sizes.back(), sizes.front(), perLarge / perSmall, sizes.back(), ratioLarge,
        ratioLarge <= 0.3 ? "met" : "NOT MET");
}

// Projects that each name status-code id 1 a thousand times, and `codes`
// codes of id 1.
std::string RepeatedCodes(int projects, int codes) {
    std::string xml = "<quillon authenticated=\"1\" type=\"QUILLON_UPDATE\"><statuscodes>";
    for (int i = 0; i < codes; ++i) xml += "<statuscode id=\"1\" name=\"S\"/>";
    xml += "</statuscodes><projectgroups><projectgroup id=\"1\" name=\"G\"/></projectgroups><projects>";
    std::string list = "1";
    for (int i = 1; i < 1000; ++i) list += ",1";
    for (int p = 0; p < projects; ++p)
        xml += "<project name=\"P" + std::to_string(p) + "\" id=\"" + std::to_string(p) +
               "\" project_group_id=\"1\" statuscodes=\"" + list + "\"/>";
    return xml + "</projects></quillon>";
}

// Builds the tree of the document at `path` as the panel does; answers the
// number of records and whether a warning was shown.
size_t Build(const std::string& path, bool* warned = nullptr) {
    DefaultAnswers alerts;
    IAlertSink* previous = SetAlertSink(&alerts);
    QLPanelNodeIndex index;
    auto root = std::make_unique<QLPanelNodeData>();
    root->SetData(PMString("Root"), -1, false, -1);
    QLPanelNodeData* rootRecord = root.get();
    index.emplace(-1, root.release());
    {
        QLXmlDataHandling reader;
        reader.ScanProjectsDocument(path);
        reader.SetNodeCounter(0);
        if (!reader.IsParseFailed()) reader.BuildTreeReleasingDocument(rootRecord, index);
    }
    const size_t records = index.size();
    for (auto& entry : index) std::unique_ptr<QLPanelNodeData> owned(entry.second);
    SetAlertSink(previous);
    if (warned) *warned = alerts.shown > 0;
    return records;
}

void Codes(const fs::path& folder, int runs) {
    const std::vector<std::pair<int, int>> sizes{{25, 100}, {250, 1000}};
    std::printf("Projects repeating one status-code id (each names id 1 a thousand times)\n");
    std::printf("%9s %6s %8s %10s %12s %10s %8s\n", "projects", "codes", "file KB", "build ms", "us/project", "ns/code",
                "warning");
    std::vector<std::string> paths;
    std::vector<std::vector<double>> times(sizes.size());
    for (const auto& [projects, codes] : sizes) {
        paths.push_back((folder / ("codes_" + std::to_string(projects) + ".xml")).string());
        std::ofstream(paths.back(), std::ios::binary) << RepeatedCodes(projects, codes);
    }
    std::vector<bool> warned(sizes.size());
    for (int run = 0; run < runs; ++run)
        for (size_t i = 0; i < sizes.size(); ++i) {
            bool w = false;
            const auto start = Clock::now();
            Build(paths[i], &w);
            times[i].push_back(Since(start));
            warned[i] = w;
        }
    double large = 0;
    for (size_t i = 0; i < sizes.size(); ++i) {
        const double t = qlbench::Median(times[i]);
        // Each project gets every code once.
        const double attached = static_cast<double>(sizes[i].first) * sizes[i].second;
        std::printf("%9d %6d %8.1f %10.1f %12.1f %10.1f %8s\n", sizes[i].first, sizes[i].second,
                    static_cast<double>(fs::file_size(paths[i])) / 1e3, t * 1e3, t / sizes[i].first * 1e6,
                    t / attached * 1e9, warned[i] ? "yes" : "no");
        large = t;
    }
    std::printf("Build of the %.0f KB document: %.3f s (target < 1 s): %s\n\n",
                static_cast<double>(fs::file_size(paths.back())) / 1e3, large, large < 1.0 ? "met" : "NOT MET");
}

void Memory(const fs::path& folder) {
    std::printf("Heap the built tree keeps (records, their copies in the parents, the index)\n");
    std::printf("%9s %8s %12s %12s\n", "projects", "file MB", "tree MB", "B/project");
    bool met = true;
    for (const int size : {100000, 1000000}) {
        const fs::path path = folder / ("memory_" + std::to_string(size) + ".xml");
        WriteProjects(path, size, "");
        // Measured in a child, so that the parent's heap stays small.
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return;
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            close(pipeFds[0]);
            QLPanelNodeIndex index;
            auto root = std::make_unique<QLPanelNodeData>();
            root->SetData(PMString("Root"), -1, false, -1);
            QLPanelNodeData* rootRecord = root.get();
            const size_t before = mallinfo2().uordblks;
            index.emplace(-1, root.release());
            {
                DefaultAnswers alerts;
                SetAlertSink(&alerts);
                QLXmlDataHandling reader;
                reader.ScanProjectsDocument(path.string());
                reader.SetNodeCounter(0);
                if (!reader.IsParseFailed()) reader.BuildTreeReleasingDocument(rootRecord, index);
            }
            malloc_trim(0);
            const double kept = static_cast<double>(mallinfo2().uordblks - before);
            const ssize_t written = write(pipeFds[1], &kept, sizeof kept);
            _exit(written == sizeof kept ? 0 : 1);
        }
        close(pipeFds[1]);
        double kept = 0;
        const ssize_t got = read(pipeFds[0], &kept, sizeof kept);
        close(pipeFds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (got != sizeof kept) return;
        const double perProject = kept / size;
        std::printf("%9d %8.1f %12.1f %12.0f\n", size, static_cast<double>(fs::file_size(path)) / 1e6, kept / 1e6,
                    perProject);
        met = met && perProject <= 1024;
        fs::remove(path);
    }
    std::printf("Tree memory at most 1 KB per project at both sizes: %s\n\n", met ? "met" : "NOT MET");
}

}  // namespace

int main(int argc, char** argv) {
    if (!QLXercesInit::EnsureInitialized()) {
        std::fprintf(stderr, "the XML parser could not be initialised\n");
        return 1;
    }
    std::vector<std::string> parts;
    int runs = 5;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else
            parts.emplace_back(argv[i]);
    }
    if (parts.empty()) parts = {"open", "codes", "memory"};
    const fs::path folder = fs::temp_directory_path() / ("ql_docopen_bench_" + std::to_string(getpid()));
    fs::create_directories(folder);
    for (const std::string& part : parts) {
        if (part == "open")
            Open(folder, runs);
        else if (part == "codes")
            Codes(folder, runs);
        else if (part == "memory")
            Memory(folder);
        else
            std::fprintf(stderr, "unknown part %s (open, codes, memory)\n", part.c_str());
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    return 0;
}
