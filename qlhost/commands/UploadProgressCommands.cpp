// Commands that follow a send's upload as the user sees it: wait until it
// has ended and its outcome has been shown, and print the upload status and
// progress bar of the Projects panel.
#include <chrono>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "host/app/HostApplication.h"
#include "host/sdk/IControlView.h"
#include "host/sdk/IPanelControlData.h"
#include "host/sdk/IProgressBarControlData.h"
#include "host/sdk/ISession.h"
#include "host/sdk/ITextControlData.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/PalettePanelUtils.h"
#include "qlhost/commands/CommandAreas.h"
#include "qlhost/script/CommandContext.h"
#include "qlhost/script/CommandRegistry.h"
#include "qlhost/console/Console.h"
#include "qlhost/console/OneLine.h"
#include "qlhost/console/SendEventPrinter.h"
#include "qlhost/console/SignalScope.h"
#include "quillonui/plugin/IQLDiagnostics.h"
#include "quillonui/common/QLUIID.h"

namespace {

constexpr uint32 kIdleStepMs = 10;
// The name of the plug-in's upload progress task.
constexpr std::string_view kProgressTaskName = "0x6c2d1kQLUIIdleTaskKey";
constexpr int64 kDefaultWaitSeconds = 120;
constexpr int64 kMaxWaitSeconds = 24 * 60 * 60;

// The Projects panel's view, or null before it was made.
InterfacePtr<IControlView> Panel() {
    return InterfacePtr<IControlView>(PalettePanelUtils::QueryPanelByWidgetID(kQLUIPanelWidgetID));
}

// A widget on the panel (not owned), or null.
IControlView* PanelWidget(const InterfacePtr<IControlView>& panel, const WidgetID& id) {
    InterfacePtr<IPanelControlData> widgets(panel, UseDefaultIID());
    return widgets ? widgets->FindWidget(id, IPanelControlData::kSearchAllDepth) : nullptr;
}

std::string Visibility(const IControlView* view) { return view->IsVisible() ? "(shown)" : "(hidden)"; }

std::string Number(double value) {
    if (std::floor(value) == value) return std::to_string(static_cast<long long>(value));
    std::string text = std::to_string(value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    return text;
}

// wait upload [SECONDS]
CommandStatus WaitUpload(CommandContext& context, const CommandArgs& args) {
    int64 limit = kDefaultWaitSeconds;
    if (!args.empty()) {
        try {
            size_t used = 0;
            limit = std::stoll(args[0], &used);
            if (used != args[0].size() || limit < 1 || limit > kMaxWaitSeconds) throw std::invalid_argument("range");
        } catch (const std::exception&) {
            return context.BadArgument("SECONDS takes a whole number from 1 to 86400");
        }
    }
    HostApplication* host = HostApplication::Instance();
    InterfacePtr<IQLDiagnostics> diagnostics(GetExecutionContextSession(), UseDefaultIID());
    if (!host || !diagnostics) return context.Failed("the plug-in offers no diagnostics interface on the session");
    HostServices& services = host->GetHostServices();

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limit);
    // A Ctrl-C while waiting cancels the upload; the wait goes on until the
    // cancelled upload has ended.
    // The first Ctrl-C asks for the upload to be cancelled; a second one
    // ends the program as a Ctrl-C always does.
    SignalScope interrupt({SIGINT}, SA_RESETHAND | SA_RESTART);
    for (;;) {
        if (interrupt.Take()) diagnostics->CancelUpload();
        services.GetIdleScheduler().RunIdle(kIdleStepMs);
        SendEventPrinter::Print(context.Out());
        if (diagnostics->IsUploadSettled()) {
            // One more round, so that the tasks that ran while the worker was
            // ending see the settled state as well; it lasts until the
            // plug-in's upload progress task has run once more (the panel's
            // Upload button, off during the upload, comes back at that run;
            // the task's first run comes 100 ms after start-up).
            int64 round = kIdleStepMs;
            for (const IdleScheduler::TaskInfo& task : services.GetIdleScheduler().List())
                if (task.name.GetUTF8String() == kProgressTaskName) round = std::max<int64>(round, task.dueInMs + 1);
            services.GetIdleScheduler().RunIdle(static_cast<uint32>(round));
            return CommandStatus::kDone;
        }
        // The outcome of an ended upload is shown by the panel's progress
        // task; without the panel it waits for ever.
        if (!diagnostics->GetUploadState().running && !Panel())
            return context.Failed("the upload's outcome waits for the Projects panel, which has not been opened "
                                  "(panel open)");
        if (std::chrono::steady_clock::now() >= deadline)
            return context.Failed("the upload did not end within " + std::to_string(limit) + " s");
        // On the virtual clock idling takes no real time; the worker needs some.
        if (services.GetClock().IsVirtual()) std::this_thread::sleep_for(std::chrono::milliseconds(kIdleStepMs));
    }
}

// panel progress
CommandStatus PanelProgress(CommandContext& context, const CommandArgs&) {
    const InterfacePtr<IControlView> panel = Panel();
    if (!panel) return context.Failed("the Projects panel has not been opened (panel open)");
    IControlView* statusView = PanelWidget(panel, kQLUIUploadStatusTextWidgetID);
    IControlView* barView = PanelWidget(panel, kQLUIUploadProgressBarWidgetID);
    InterfacePtr<ITextControlData> status(statusView, UseDefaultIID());
    InterfacePtr<IProgressBarControlData> bar(barView, UseDefaultIID());
    if (!status || !bar) return context.Failed("the Projects panel has no upload status text or progress bar");
    context.Out().Line("status: " + OneLine(status->GetString().Shown().GetUTF8String()) + " " +
                       Visibility(statusView));
    context.Out().Line("bar: " + Number(bar->GetValue()) + " " + Visibility(barView));
    return CommandStatus::kDone;
}

}  // namespace

void RegisterUploadProgressCommands(CommandRegistry& registry) {
    registry.Add({"wait upload", "[SECONDS]",
                  "Let the host idle until the send's upload has ended and its outcome was shown (at most SECONDS, "
                  "120 by default).",
                  0, 1, WaitUpload});
    registry.Add({"panel progress", "", "Print the Projects panel's upload status text and progress bar.", 0, 0,
                  PanelProgress});
}
