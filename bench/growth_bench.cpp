// Growth benchmark: the paths whose work grows with what a designer keeps
// (placed files, sent documents) or with how long the host runs, each at two
// sizes ten times apart. Runs alternate (small, large, small, large, ...)
// and the medians count. Prints the absolute figures, the cost per item at
// the large size over the cost per item at the small one, and the cost of
// each item the large size adds (the difference over the added items):
//   - links: placing N files on a document (as `doc place` does) and the
//     automatic relink of all N when their folder moved; under 1 s at 10,000
//     with a per-link cost ratio of at most 1.5;
//   - popup: building the popup of the documents sent to a project (N of
//     them); under 50 ms at 10,000;
//   - settings: one settings save (a document sent) with N sent documents in
//     the list; under 50 ms at 10,000;
//   - progress: one run of the upload progress task with no upload running
//     and no panel made; under 300 instructions a run;
//   - qlhost: one script line of the host program; under 10,000
//     instructions a line.
// Instructions are counted by running the same work at both sizes under
// valgrind's callgrind and dividing the difference by the difference in
// items, so start-up costs cancel out; without valgrind these figures are
// left out.
//
//   growth_bench [links|popup|settings|progress|qlhost]... [--small N] [--runs N]
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchHost.h"
#include "bench/BenchSupport.h"
#include "host/app/HostApplication.h"
#include "host/app/HostUI.h"
#include "host/sdk/IIdleTask.h"
#include "host/sdk/ILinkManager.h"
#include "host/sdk/IMenuManager.h"
#include "host/sdk/ISession.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/UIServices.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/docopen/QLRelink.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "quillonui/plugin/QLUIPlugIn.h"
#include "store/QLStore.h"
#include "store/api/IQLDocumentPathList.h"
#include "store/api/IQLSettings.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// A folder of its own for the host's files, removed at the end.
fs::path Folder(const std::string& what) {
    return fs::temp_directory_path() / ("qlgrowth-" + what + "-" + std::to_string(::getpid()));
}

// The host keeping its files in `folder`, with a cached projects document
// that holds `rootAttributes` on its root element.
std::unique_ptr<qlbench::BenchHost> MakeHost(const fs::path& folder, const std::string& rootAttributes, bool withUI) {
    return std::make_unique<qlbench::BenchHost>(
        folder,
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quillon authenticated=\"1\" type=\"QUILLON_UPDATE\" " +
            rootAttributes + "><statuscodes/><projectgroups/><projects/></quillon>\n",
        withUI);
}

// Makes `count` small files named 0.tif, 1.tif, ... in `folder`.
void MakeFiles(const fs::path& folder, int count) {
    fs::create_directories(folder);
    for (int i = 0; i < count; ++i) std::ofstream(folder / (std::to_string(i) + ".tif")) << i;
}

// One measured size: the seconds of each named phase.
using Phases = std::vector<std::pair<std::string, double>>;

// Runs `measure` at `small` and ten times that, alternating, and prints the
// medians per phase with the per-item cost ratio.
void Compare(const char* title, int small, int runs, const std::function<Phases(int)>& measure) {
    const int large = small * 10;
    std::vector<std::vector<double>> smallTimes, largeTimes;
    std::vector<std::string> names;
    for (int r = 0; r < runs; ++r) {
        for (int size : {small, large}) {
            const Phases phases = measure(size);
            auto& times = size == small ? smallTimes : largeTimes;
            times.resize(phases.size());
            names.clear();
            for (size_t i = 0; i < phases.size(); ++i) {
                times[i].push_back(phases[i].second);
                names.push_back(phases[i].first);
            }
        }
    }
    std::printf("%s (medians of %d alternating runs)\n", title, runs);
    std::printf("  %-20s %12s %12s %10s %14s\n", "", (std::to_string(small)).c_str(), std::to_string(large).c_str(),
                "per-item", "added item");
    for (size_t i = 0; i < names.size(); ++i) {
        const double s = qlbench::Median(smallTimes[i]), l = qlbench::Median(largeTimes[i]);
        std::printf("  %-20s %9.2f ms %9.2f ms %9.2fx %11.3f us\n", names[i].c_str(), s * 1e3, l * 1e3,
                    s > 0 ? (l / large) / (s / small) : 0.0, (l - s) / (large - small) * 1e6);
    }
    std::fflush(stdout);
}

// Places n files of one folder on a document, then relinks them all to the
// folder they moved to, automatically, as a document opens.
Phases MeasureLinks(int n) {
    const fs::path folder = Folder("links");
    const fs::path oldDir = folder / "old", newDir = folder / "new";
    MakeFiles(oldDir, n);
    MakeFiles(newDir, n);
    const auto host = MakeHost(folder, "replacepaths=\"" + oldDir.string() + "/|" + newDir.string() + "/\"", false);
    host->Settings()->SetAutomaticRelink(kTrue);
    const UIDRef doc = host->NewDocument("Catalogue.indd");
    InterfacePtr<ILinkManager> links(doc, UseDefaultIID());
    Phases phases;
    auto start = Clock::now();
    for (int i = 0; i < n; ++i) {
        UID link = kInvalidUID;
        PMString why;
        if (links->PlaceFile(IDFile((oldDir / (std::to_string(i) + ".tif")).string()), 1 + i % 4, link, why) !=
            kSuccess)
            std::fprintf(stderr, "cannot place: %s\n", why.GetUTF8String().c_str());
    }
    phases.emplace_back("place", Seconds(start));
    start = Clock::now();
    QLRelink::RelinkPaths(doc);
    phases.emplace_back("relink", Seconds(start));
    return phases;
}

// The popup of the documents sent to a project, with n of them: the
// dynamic menu rebuilt and the menu described, as a right click on the
// group overview does it.
Phases MeasurePopup(int n) {
    const fs::path folder = Folder("popup");
    MakeFiles(folder / "docs", n);
    const auto host = MakeHost(folder, "", true);
    K2Vector<QLDocumentPathEntry> sent;
    for (int i = 0; i < n; ++i) sent.push_back({PMString((folder / "docs" / (std::to_string(i) + ".tif")).string()), 7});
    host->Sent()->SetPaths(sent);
    QLPanelUtils::groupOverviewMenuXMLID = 7;
    InterfacePtr<IMenuManager> menus(UIServices::QueryMenuManager());
    const PMString path(kQLUIDynMnuTargetMenuPath);
    Phases phases;
    auto start = Clock::now();
    menus->ShowContextMenu(path, PMPoint(10, 10), nullptr);
    phases.emplace_back("popup (first)", Seconds(start));
    start = Clock::now();
    menus->ShowContextMenu(path, PMPoint(10, 10), nullptr);
    phases.emplace_back("popup (again)", Seconds(start));
    QLPanelUtils::groupOverviewMenuXMLID = -1;
    return phases;
}

// One settings save (a document sent) with n sent documents in the list.
Phases MeasureSettings(int n) {
    const fs::path folder = Folder("settings");
    const auto host = MakeHost(folder, "", false);
    K2Vector<QLDocumentPathEntry> sent;
    for (int i = 0; i < n; ++i) sent.push_back({PMString("/jobs/" + std::to_string(i) + ".indd"), i % 50});
    host->Sent()->SetPaths(sent);
    const auto start = Clock::now();
    host->Sent()->AddPath({PMString("/jobs/new.indd"), 3});
    return {{"save", Seconds(start)}};
}

// `count` runs of the progress task with no upload and no panel; the
// seconds they took.
double RunProgressTask(int count) {
    const auto host = MakeHost(Folder("progress"), "", true);
    InterfacePtr<IIdleTask> task(GetExecutionContextSession(), IID_IQLUIIDLETASK);
    g_sendToAllowed = true;
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) task->RunTask(0, nullptr);
    return Seconds(start);
}

// The instructions callgrind counted for a command line; -1 when it could
// not be run.
double Instructions(const std::string& command) {
    const fs::path out = Folder("callgrind") += ".out";
    const std::string line = "valgrind --tool=callgrind --callgrind-out-file=" + out.string() + " " + command +
                             " >/dev/null 2>&1";
    if (std::system(line.c_str()) != 0) return -1;
    std::ifstream in(out);
    double total = -1;
    for (std::string text; std::getline(in, text);)
        if (text.rfind("totals:", 0) == 0 || text.rfind("summary:", 0) == 0) total = std::stod(text.substr(text.find(':') + 1));
    fs::remove(out);
    return total;
}

bool HaveValgrind() { return std::system("valgrind --version >/dev/null 2>&1") == 0; }

void PrintInstructions(const char* title, const char* unit, const std::string& small, const std::string& large,
                       int smallCount, int largeCount) {
    const double a = Instructions(small), b = Instructions(large);
    if (a < 0 || b < 0) {
        std::printf("%s: callgrind could not run it\n", title);
        return;
    }
    std::printf("%s (callgrind, %d and %d %s)\n  total %.0f and %.0f instructions: %.0f instructions per %s\n", title,
                smallCount, largeCount, unit, a, b, (b - a) / (largeCount - smallCount), unit);
    std::fflush(stdout);
}

void Progress(const char* self, int runs) {
    Compare("Upload progress task, no upload, no panel", 10000, runs,
            [](int n) { return Phases{{"runs", RunProgressTask(n)}}; });
    if (!HaveValgrind()) return;
    const std::string me = self;
    PrintInstructions("Upload progress task, no upload, no panel", "run", me + " --progress-runs 1000",
                      me + " --progress-runs 10000", 1000, 10000);
}

// A script of `lines` lines of `echo`.
std::string Script(int lines) {
    const fs::path path = Folder("script") += "-" + std::to_string(lines) + ".txt";
    std::ofstream out(path);
    for (int i = 0; i < lines; ++i) out << "echo line " << i << "\n";
    return path.string();
}

void QlHost(int runs) {
    const fs::path folder = Folder("qlhost");
    fs::create_directories(folder / "config");
    ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    const std::string host = std::string(QL_BIN_DIR) + "/qlhost --config-dir " + (folder / "config").string() +
                             " --password-store file ";
    const std::string small = Script(1000), large = Script(10000);
    // The start and end of the host cancel out in the difference of the sizes.
    Compare("qlhost script lines (echo)", 1000, runs, [&](int n) {
        const auto start = Clock::now();
        if (std::system((host + (n == 1000 ? small : large) + " >/dev/null 2>&1").c_str()) != 0)
            std::fprintf(stderr, "qlhost failed\n");
        return Phases{{"script", Seconds(start)}};
    });
    if (HaveValgrind()) PrintInstructions("qlhost script lines (echo)", "line", host + small, host + large, 1000, 10000);
    fs::remove(small);
    fs::remove(large);
    std::error_code ec;
    fs::remove_all(folder, ec);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> parts;
    int small = 1000, runs = 5;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--progress-runs" && i + 1 < argc) {
            RunProgressTask(std::atoi(argv[i + 1]));
            return 0;
        }
        if (arg == "--small" && i + 1 < argc) small = std::atoi(argv[++i]);
        else if (arg == "--runs" && i + 1 < argc) runs = std::atoi(argv[++i]);
        else parts.push_back(arg);
    }
    if (parts.empty()) parts = {"links", "popup", "settings", "progress", "qlhost"};
    for (const std::string& part : parts) {
        if (part == "links") Compare("Place and relink of placed files", small, runs, MeasureLinks);
        else if (part == "popup") Compare("Popup of the documents sent to a project", small, runs, MeasurePopup);
        else if (part == "settings") Compare("Settings save with sent documents", small, runs, MeasureSettings);
        else if (part == "progress") Progress(argv[0], runs);
        else if (part == "qlhost") QlHost(runs);
        else {
            std::fprintf(stderr, "unknown part %s\n", part.c_str());
            return 2;
        }
    }
    return 0;
}
