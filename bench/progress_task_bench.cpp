// Upload progress task benchmarks: one run of the task (RunTask) with the
// Projects panel open, a project selected in its tree and a document open,
// as the host runs it every 10 milliseconds for the whole session:
//   - BM_ProgressTaskIdle: no upload runs (the panel in its idle look);
//   - BM_ProgressTaskUploading: a worker is uploading (g_sendToAllowed false)
//     and the percentage changes from run to run.
// Each run must cost less than 20 microseconds: the Time column must stay
// below 20000 ns.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchHost.h"
#include "host/app/HostApplication.h"
#include "host/app/HostUI.h"
#include "host/app/TreeRowDescription.h"
#include "host/app/UIDriver.h"
#include "host/sdk/IIdleTask.h"
#include "host/sdk/ISession.h"
#include "host/sdk/InterfacePtr.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/plugin/QLUIPlugIn.h"
#include "store/QLStore.h"
#include "store/api/IQLSettings.h"

namespace {

// A projects document with a few groups and projects.
constexpr const char* kProjects = R"(<?xml version="1.0" encoding="UTF-8"?>
<quillon authenticated="1" type="QUILLON_UPDATE" create_projects="1">
  <statuscodes>
    <statuscode id="1" name="Draft" description="" bgcolor="0" textcolor="0"/>
    <statuscode id="2" name="Approved" description="" bgcolor="0" textcolor="0"/>
  </statuscodes>
  <projectgroups>
    <projectgroup name="Magazines" id="10"/>
    <projectgroup name="Brochures" id="20"/>
  </projectgroups>
  <projects>
    <project name="Cover" id="101" filename_text="cover" statuscodes="1,2" project_group_id="10"/>
    <project name="Editorial" id="102" filename_text="editorial" statuscodes="1" project_group_id="10"/>
    <project name="Catalogue" id="201" filename_text="catalogue" statuscodes="2" project_group_id="20"/>
  </projects>
</quillon>
)";

// The host with its store, user interface and the plug-in, the panel shown
// with a project selected and one document open; everything in a folder of
// its own, removed at the end.
class PanelHost {
public:
    PanelHost()
        : host_(std::filesystem::temp_directory_path() / ("qlprogress-bench-" + std::to_string(::getpid())), kProjects,
                true) {
        host_.Settings()->SetServerURL(PMString("http://127.0.0.1:9"));  // nothing answers: the cached tree is shown
        host_.NewDocument("Book.indd");
        ok_ = UIDriver::ShowPanel(kQLUIPanelWidgetID).ok && UIDriver::ExpandRow(kQLUIPanelWidgetID, 0).ok &&
              UIDriver::ClickRow(kQLUIPanelWidgetID, 1).ok;
        task_ = InterfacePtr<IIdleTask>(GetExecutionContextSession(), IID_IQLUIIDLETASK);
    }
    ~PanelHost() { task_.reset(); }
    bool Ready() const { return ok_ && task_; }
    IIdleTask* Task() const { return task_.get(); }

private:
    qlbench::BenchHost host_;
    InterfacePtr<IIdleTask> task_;
    bool ok_ = false;
};

void BM_ProgressTaskIdle(benchmark::State& state) {
    PanelHost host;
    if (!host.Ready()) {
        state.SkipWithError("the panel could not be set up");
        return;
    }
    g_sendToAllowed = true;
    for (auto _ : state) benchmark::DoNotOptimize(host.Task()->RunTask(0, nullptr));
}
BENCHMARK(BM_ProgressTaskIdle);

void BM_ProgressTaskUploading(benchmark::State& state) {
    PanelHost host;
    if (!host.Ready()) {
        state.SkipWithError("the panel could not be set up");
        return;
    }
    g_sendToAllowed = false;  // as a running worker leaves it
    int32 percent = 0;
    for (auto _ : state) {
        g_UploadPercent = percent;
        percent = (percent + 1) % 101;
        benchmark::DoNotOptimize(host.Task()->RunTask(0, nullptr));
    }
    g_sendToAllowed = true;
    g_UploadPercent = 0;
}
BENCHMARK(BM_ProgressTaskUploading);

}  // namespace

BENCHMARK_MAIN();
