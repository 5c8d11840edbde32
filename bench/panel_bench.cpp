// Projects panel benchmark, on a generated projects document of 100,000
// projects (one group of 5,000 projects among about a thousand groups),
// with the plug-in, the store and the host's user interface in-process and
// a server address where nothing listens (a refresh keeps the cache).
// Prints the figures and the ratios the panel must keep:
//   - RefreshPanel from the cached document at most 1.5x the tree build
//     alone (parse and build with a fresh reader);
//   - expanding the group of 5,000 projects asks the model about that group
//     and its children only: no other node of the tree is touched;
//   - UpdateQLPanelBtnStates with that group selected under 50 microseconds
//     a call.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/support/LoopbackPorts.h"
#include "host/app/HostApplication.h"
#include "host/app/HostUI.h"
#include "host/app/TreeViewMgr.h"
#include "host/app/UIDriver.h"
#include "host/sdk/IControlView.h"
#include "host/sdk/IPanelControlData.h"
#include "host/sdk/ITreeViewController.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/ObjectModel.h"
#include "host/sdk/PalettePanelUtils.h"
#include "quillonui/panel/IQLPanelDataModel.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"
#include "quillonui/QLPanel/QLPanelNodeID.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/plugin/QLUIPlugIn.h"
#include "quillonui/xml/QLXercesInit.h"
#include "quillonui/xml/QLXmlDataHandling.h"
#include "store/QLStore.h"
#include "store/api/IQLSettings.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The other 95,000 projects go to the 1,000 leaf subgroups (20 top-level groups times 50), 95
// projects to each leaf, so the big group holds about fifty times as many projects as any other
// group.
constexpr int kProjects = 100000;
constexpr int kBigGroupProjects = 5000;
constexpr int kBigGroupID = 1;
constexpr int kTopGroups = 20;
constexpr int kSubGroups = 50;  // below each top-level group
// Each project names three codes from separate bands, 1+p%7 in 1..7, 8+p%5 in 8..12 and 13+p%8 in
// 13..20, so all three are distinct and lie within the 20 codes written.
constexpr int kStatusCodes = 20;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The fastest of `runs` calls is kept because it is the one least disturbed by other load;
// starting at 1e300 lets the first run always replace it, and with zero runs 1e300 comes back.
double MinSeconds(int runs, const std::function<double()>& once) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) best = std::min(best, once());
    return best;
}

// The document: group 1 ("Big") with 5,000 projects; 20 top-level groups of
// 50 subgroups each, holding the other 95,000 projects.
void WriteDocument(const fs::path& path) {
    // Binary mode writes each "\n" as a single byte, so the file size printed later is the size
    // the parser reads.
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quillon authenticated=\"1\" create_projects=\"1\">\n"
           " <statuscodes>\n";
    for (int c = 1; c <= kStatusCodes; ++c) out << "  <statuscode id=\"" << c << "\" name=\"Status " << c << "\"/>\n";
    out << " </statuscodes>\n <projectgroups>\n  <projectgroup id=\"" << kBigGroupID << "\" name=\"Big\"/>\n";
    std::vector<int> leafGroups;
    for (int t = 0; t < kTopGroups; ++t) {
        // Each top-level group takes 51 consecutive ids, its own and its 50 subgroups': t=0 gives
        // 100 with 101..150, t=1 gives 151 with 152..201, and t=19 gives 1069 with 1070..1119.
        // None of them meets the big group's id 1.
        const int top = 100 + t * (kSubGroups + 1);
        out << "  <projectgroup id=\"" << top << "\" name=\"Group " << t << "\">\n   <projectgroups>\n";
        for (int s = 1; s <= kSubGroups; ++s) {
            out << "    <projectgroup id=\"" << top + s << "\" name=\"Sub " << s << "\"/>\n";
            leafGroups.push_back(top + s);
        }
        out << "   </projectgroups>\n  </projectgroup>\n";
    }
    out << " </projectgroups>\n <projects>\n";
    for (int p = 1; p <= kProjects; ++p) {
        // The first 5,000 projects go to group 1; after that p modulo 1,000 picks a leaf, so
        // p=5001 gives leafGroups[1], which is subgroup 102.
        const int group = p <= kBigGroupProjects ? kBigGroupID : leafGroups[static_cast<size_t>(p) % leafGroups.size()];
        // Multiplying by 2654435761 in 64 bits and reducing modulo 1000003 scatters the name
        // numbers, so the sort order of names differs from id order; the largest product, about
        // 2.65e14, fits easily in 64 bits.
        out << "  <project id=\"" << 100000 + p << "\" name=\"Project "
            << (static_cast<uint64_t>(p) * 2654435761u) % 1000003 << "\" filename_text=\"P" << p << "\" project_group_id=\"" << group << "\" statuscodes=\"" << 1 + p % 7
            << "," << 8 + p % 5 << "," << 13 + p % 8 << "\"><pages><page pagefrom=\"1\" pageto=\"" << 1 + p % 16
            << "\"/></pages></project>\n";
    }
    out << " </projects>\n</quillon>\n";
}

// The tree build alone, as the panel's model makes it: parse with a fresh
// reader and build every record.
double BuildAlone(const fs::path& path) {
    // The index holds raw record pointers keyed by node number, with the root under -1; it owns
    // nothing, so every record is deleted by hand once the timing is done.
    QLPanelNodeIndex index;
    auto root = std::make_unique<QLPanelNodeData>();
    root->SetData(PMString("Root"), -1, false, -1);
    QLPanelNodeData* rootRecord = root.get();
    index.emplace(-1, root.release());
    double seconds = 0;
    {
        // The clock is read before this scope closes, so freeing the reader's parse tree is not
        // timed, and the reader is gone before the records it filled are deleted.
        QLXmlDataHandling reader;
        const auto start = Clock::now();
        reader.InitializeDOMnode(path.string());
        reader.SetNodeCounter(0);
        // On a failed parse only the root sits in the index and the time of the failed parse is
        // still returned.
        if (!reader.IsParseFailed()) reader.UpdateChildInfo(rootRecord, index);
        seconds = Seconds(start);
    }
    // Each temporary unique_ptr deletes its record at the end of the loop body; the index keeps
    // dangling pointers only until it is destroyed on return.
    for (auto& entry : index) std::unique_ptr<QLPanelNodeData> owned(entry.second);
    return seconds;
}

// The panel's model, counting the node numbers the tree view's classes ask
// about while counting is on. It forwards to a real model on a boss of its
// own.
constexpr ClassID kInnerModelBoss{kQLUIPrefix + 200};
constexpr ImplementationID kCountingModelImpl{kQLUIPrefix + 200};

// The tree view boss gets this model, which creates the real model on kInnerModelBoss and passes
// every call through to it; only the tree-walking queries record the node numbers they are asked
// about.
class CountingModel : public CPMUnknown<IQLPanelDataModel> {
public:
    explicit CountingModel(Boss* boss)
        : CPMUnknown<IQLPanelDataModel>(boss),
          inner_(ObjectModel::Instance().CreateObject<IQLPanelDataModel>(kInnerModelBoss)) {}

    // These are static, so main can switch counting on and read the results without reaching the
    // instance the boss created.
    static inline bool counting = false;
    static inline long calls = 0;
    static inline std::set<int32> touched;

    int32 GetRootID() const override { return inner_->GetRootID(); }
    // The comma operator records the node first and then returns the inner model's answer
    // unchanged.
    QLPanelNodeData* GetNode(int32 n) const override { return Touch(n), inner_->GetNode(n); }
    int32 GetParentID(int32 n) const override { return Touch(n), inner_->GetParentID(n); }
    int32 GetChildCount(int32 n) const override { return Touch(n), inner_->GetChildCount(n); }
    int32 GetNthChildID(int32 n, int32 i) const override { return Touch(n), inner_->GetNthChildID(n, i); }
    int32 GetChildIndexFor(int32 p, int32 c) const override {
        return Touch(p), Touch(c), inner_->GetChildIndexFor(p, c);
    }
    void Rebuild() override { inner_->Rebuild(); }
    // Lookups by project or XML id, Rebuild and AddNode are not counted, so the expand check sees
    // only the structural questions the tree view asks.
    bool16 IsValidProjectID(int32 id) const override { return inner_->IsValidProjectID(id); }
    QLPanelNodeData* GetNodeByXMLID(int32 id) const override { return inner_->GetNodeByXMLID(id); }
    QLPanelNodeData* GetGroupNodeByXMLID(int32 id) const override { return inner_->GetGroupNodeByXMLID(id); }
    void AddNode(int32 g, int32 p, const PMString& name) override { inner_->AddNode(g, p, name); }

private:
    // calls counts every question, while the set keeps each node number once, so a node asked
    // about twice raises calls by two and the node count by one.
    static void Touch(int32 n) {
        if (!counting) return;
        ++calls;
        touched.insert(n);
    }
    InterfacePtr<IQLPanelDataModel> inner_;
};

InterfacePtr<IControlView> TreeView() {
    return InterfacePtr<IControlView>(QLPanelUtils::GetWidgetOnPanel(kQLUIPanelWidgetID, kQLUIPanelTreeViewWidgetID));
}

}  // namespace

int main() {
    // Every QLXmlDataHandling reader below needs the parser initialised first.
    if (!QLXercesInit::EnsureInitialized()) {
        std::fprintf(stderr, "the XML parser could not be initialised\n");
        return 1;
    }
    const fs::path folder = fs::temp_directory_path() / ("ql_panel_bench_" + std::to_string(getpid()));
    fs::create_directories(folder / "data" / "Quillon");
    ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    const fs::path projects = folder / "data" / "Quillon" / "projects.xml";
    WriteDocument(projects);

    // The store gets its file and registers before HostApplication is constructed.
    QLStore::SetStorageFile((folder / "config" / "settings").string());
    QLStore::Register();
    int status = 0;
    {
        HostApplication host;
        QLUIPlugIn::Instance().SetPluginID(PluginID{1});
        QLUIPlugIn::Instance().LoadFactories();
        auto& om = ObjectModel::Instance();
        // The order matters: first the counting factory is registered, then the inner boss is
        // mapped to the real model, then the tree view boss is mapped to the counting one.
        om.RegisterFactory(MakeFactory<CountingModel>(kCountingModelImpl, "kCountingModelImpl"));
        om.AddInterface(kInnerModelBoss, IQLPanelDataModel::kDefaultIID, kQLUIPanelDataModelImpl);
        om.AddInterface(kQLUIPanelTreeViewBoss, IQLPanelDataModel::kDefaultIID, kCountingModelImpl);
        {
            HostUI ui;
            InterfacePtr<IQLSettings> settings(host.GetWorkspaceRef(), UseDefaultIID());
            settings->SetServerURL(PMString(qltest::UnusedServerURL()));
            DocumentManager::NewDocumentOptions doc;
            doc.name = PMString("Book.indd");
            host.GetDocumentManager().New(doc);

            // The group count is the big group plus 20 top-level groups of 51 ids each: 1 + 20 ×
            // 51 = 1,021.
            std::printf("Projects panel, %d projects (a group of %d, %d groups), file %.1f MB\n\n", kProjects,
                        kBigGroupProjects, 1 + kTopGroups * (kSubGroups + 1),
                        static_cast<double>(fs::file_size(projects)) / 1e6);

            // 1. Refresh from the cache against the build alone.
            BuildAlone(projects);  // warm the file cache
            const double build = MinSeconds(3, [&] { return BuildAlone(projects); });
            // Showing the panel runs the first refresh, so the three timed refreshes below all
            // take the cached path.
            UIDriver::ShowPanel(kQLUIPanelWidgetID);  // the first refresh
            const double refresh = MinSeconds(3, [] {
                const auto start = Clock::now();
                QLPanelUtils::RefreshPanel();
                return Seconds(start);
            });
            // For example, a 200 ms build and a 280 ms refresh give 1.40x, which meets the 1.5x
            // target.
            const double refreshRatio = refresh / build;
            std::printf("tree build alone          %9.1f ms\n", build * 1e3);
            std::printf("RefreshPanel (cached)     %9.1f ms   %.2fx the build (target <= 1.5x): %s\n", refresh * 1e3,
                        refreshRatio, refreshRatio <= 1.5 ? "met" : "NOT MET");

            // 2. Expanding the big group asks about it and its children only.
            InterfacePtr<IControlView> tree = TreeView();
            InterfacePtr<IQLPanelDataModel> model(tree, UseDefaultIID());
            InterfacePtr<ITreeViewMgr> rowsIface(tree, UseDefaultIID());
            auto* rows = dynamic_cast<TreeViewMgr*>(rowsIface.get());
            const QLPanelNodeData* big = model->GetGroupNodeByXMLID(kBigGroupID);
            // The root is allowed too, because the tree view may ask about it while it places the
            // new rows.
            std::set<int32> allowed{big->GetProjectID(), model->GetRootID()};
            for (int32 i = 0; i < big->ChildCount(); ++i) allowed.insert(big->GetNthChild(i).GetProjectID());
            const int32 rowsBefore = rows->GetRowCount();
            // Counting covers only ExpandNode, so the setup queries above, made through the same
            // model, do not count against the target.
            CountingModel::counting = true;
            const auto expandStart = Clock::now();
            rows->ExpandNode(NodeID(new QLPanelNodeID(big->GetProjectID())));
            const double expand = Seconds(expandStart);
            CountingModel::counting = false;
            size_t outside = 0;
            // Every node asked about that is neither the group, the root nor one of the group's
            // direct children counts as outside.
            for (int32 n : CountingModel::touched) outside += allowed.count(n) ? 0 : 1;
            std::printf("expand the group          %9.1f ms   rows %d -> %d; %ld model calls about %zu nodes, "
                        "%zu outside the group (target 0): %s\n",
                        expand * 1e3, rowsBefore, rows->GetRowCount(), CountingModel::calls,
                        CountingModel::touched.size(), outside, outside == 0 ? "met" : "NOT MET");

            // 3. Button states with the group selected.
            InterfacePtr<ITreeViewController> controller(tree, UseDefaultIID());
            // Clearing the selection first leaves the big group as the only node selected.
            controller->DeselectAll(kTrue);
            controller->Select(NodeID(new QLPanelNodeID(big->GetProjectID())), kTrue);
            const int calls = 20000;
            // The 1,000 untimed calls warm caches, so the timed rounds measure the steady cost of
            // a call.
            for (int i = 0; i < 1000; ++i) QLPanelUtils::UpdateQLPanelBtnStates();
            const double states = MinSeconds(3, [&] {
                const auto start = Clock::now();
                for (int i = 0; i < calls; ++i) QLPanelUtils::UpdateQLPanelBtnStates();
                // Each round divides its time by 20,000 calls, and the fastest round's average per
                // call is kept.
                return Seconds(start) / calls;
            });
            // The time to copy the selected record is printed for comparison only; it does not
            // decide the exit status.
            const double copy = MinSeconds(3, [] {
                QLPanelNodeData record;
                const auto start = Clock::now();
                QLPanelUtils::GetNodeData(record);
                return Seconds(start);
            });
            std::printf("UpdateQLPanelBtnStates    %9.2f us a call (target < 50 us): %s\n", states * 1e6,
                        states < 50e-6 ? "met" : "NOT MET");
            std::printf("  (a copy of the selected group's record, GetNodeData, takes %.1f us)\n", copy * 1e6);
            // The exit status is 1 if any of the three printed targets was missed, checked against
            // the same thresholds the printout uses.
            if (refreshRatio > 1.5 || outside != 0 || states >= 50e-6) status = 1;
        }
        // The factories are unloaded after the user interface has closed but before the host is
        // destroyed.
        QLUIPlugIn::Instance().UnloadFactories();
    }
    // The temporary folder is removed only after the host and its store are gone.
    fs::remove_all(folder);
    return status;
}
