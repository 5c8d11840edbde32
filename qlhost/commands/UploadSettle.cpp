#include "qlhost/commands/UploadSettle.h"

#include <algorithm>
#include <string_view>
#include <thread>

#include "host/app/HostApplication.h"
#include "host/sdk/IControlView.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/PalettePanelUtils.h"
#include "qlhost/console/SendEventPrinter.h"
#include "qlhost/console/SignalScope.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/plugin/IQLDiagnostics.h"

namespace {

constexpr uint32 kIdleStepMs = 10;
// The name of the plug-in's upload progress task.
constexpr std::string_view kProgressTaskName = "0x6c2d1kQLUIIdleTaskKey";

bool PanelMade() {
    return InterfacePtr<IControlView>(PalettePanelUtils::QueryPanelByWidgetID(kQLUIPanelWidgetID)) != nullptr;
}

}  // namespace

UploadSettle::Result UploadSettle::Wait(std::chrono::steady_clock::time_point deadline, SignalScope* interrupt) {
    IdleScheduler& idle = services_.GetIdleScheduler();
    for (;;) {
        if (interrupt && interrupt->Take()) diagnostics_.CancelUpload();
        idle.RunIdle(kIdleStepMs);
        reported_ += SendEventPrinter::Print(out_);
        if (diagnostics_.IsUploadSettled()) {
            // One more round, so that the tasks that ran while the worker was
            // ending see the settled state as well; the task's first run comes
            // 100 ms after start-up.
            int64 round = kIdleStepMs;
            for (const IdleScheduler::TaskInfo& task : idle.List())
                if (task.name.GetUTF8String() == kProgressTaskName) round = std::max<int64>(round, task.dueInMs + 1);
            idle.RunIdle(static_cast<uint32>(round));
            return Result::kSettled;
        }
        // A failure is shown by the panel's progress task before it is
        // reported; without the panel it waits for ever. (A sent or
        // cancelled upload is reported without the panel.)
        const IQLDiagnostics::UploadState state = diagnostics_.GetUploadState();
        if (!state.running && state.outcome.kind == QLUploadOutcome::kFailed && !PanelMade()) return Result::kNoPanel;
        if (std::chrono::steady_clock::now() >= deadline) return Result::kTimedOut;
        // On the virtual clock idling takes no real time; the worker needs some.
        if (services_.GetClock().IsVirtual()) std::this_thread::sleep_for(std::chrono::milliseconds(kIdleStepMs));
    }
}
