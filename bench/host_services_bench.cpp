// Host services benchmarks:
//   - BM_IdleTick: one host idle tick (RunIdle(10) on the virtual clock) with
//     a task answering 10 ms and N other tasks waiting; the cost of a tick
//     must stay flat over the run (microseconds, no growth with the ticks run).
//   - BM_ExportPDF: exporting a document of N pages through the PDF export
//     command; the time per page must stay flat from 50 to 500 pages.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/app/HostApplication.h"
#include "host/sdk/CIdleTask.h"
#include "host/sdk/InterfacePtr.h"

namespace {

constexpr ClassID kBenchTaskBoss{0x9400};
constexpr ImplementationID kBenchTaskImpl{0x9401};

class BenchTask : public CIdleTask {
public:
    explicit BenchTask(Boss* boss) : CIdleTask(boss) {}
    uint32 RunTask(uint32, IdleTimer*) override { return delay; }
    uint32 delay = 10;
};

void BM_IdleTick(benchmark::State& state) {
    HostApplication host;
    auto& om = ObjectModel::Instance();
    om.RegisterFactory(MakeFactory<BenchTask>(kBenchTaskImpl, "kBenchTaskImpl"));
    om.AddInterface(kBenchTaskBoss, IIdleTask::kDefaultIID, kBenchTaskImpl);
    host.GetHostServices().GetClock().SetVirtual(2024, 1, 1, 9, 0, 0);
    std::vector<InterfacePtr<IIdleTask>> tasks;
    for (int64_t i = 0; i <= state.range(0); ++i) {
        tasks.emplace_back(om.CreateObject<IIdleTask>(kBenchTaskBoss));
        dynamic_cast<BenchTask*>(tasks.back().get())->delay = i == 0 ? 10 : 3'600'000;
        tasks.back()->InstallTask(i == 0 ? 0 : 3'600'000);
    }
    IdleScheduler& idle = host.GetHostServices().GetIdleScheduler();
    for (auto _ : state) benchmark::DoNotOptimize(idle.RunIdle(10));
    idle.Clear();
}
BENCHMARK(BM_IdleTick)->Arg(0)->Arg(10);

void BM_ExportPDF(benchmark::State& state) {
    HostApplication host;
    DocumentManager::NewDocumentOptions options;
    options.name = PMString("Long.indd");
    options.pageCount = static_cast<int32>(state.range(0));
    const UIDRef doc = host.GetDocumentManager().New(options).doc;
    const std::string path =
        (std::filesystem::temp_directory_path() / ("qlbench-" + std::to_string(::getpid()) + ".pdf")).string();
    std::string message;
    for (auto _ : state)
        if (!HostServices::ExportPDF(doc, PMString("[High Quality Print]"), IDFile(path), message))
            state.SkipWithError(message.c_str());
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::filesystem::remove(path);
}
BENCHMARK(BM_ExportPDF)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
