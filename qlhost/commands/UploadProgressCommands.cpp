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
#include "qlhost/commands/UploadSettle.h"
#include "qlhost/script/CommandContext.h"
#include "qlhost/script/CommandRegistry.h"
#include "qlhost/console/Console.h"
#include "qlhost/console/OneLine.h"
#include "qlhost/console/SendEventPrinter.h"
#include "qlhost/console/SignalScope.h"
#include "quillonui/plugin/IQLDiagnostics.h"
#include "quillonui/common/QLUIID.h"

namespace {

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

    // A Ctrl-C while waiting cancels the upload; the wait goes on until the
    // cancelled upload has settled.
    // The first Ctrl-C asks for the upload to be cancelled; a second one
    // ends the program as a Ctrl-C always does.
    SignalScope interrupt({SIGINT}, SA_RESETHAND | SA_RESTART);
    UploadSettle settle(host->GetHostServices(), *diagnostics, context.Out());
    switch (settle.Wait(std::chrono::steady_clock::now() + std::chrono::seconds(limit), &interrupt)) {
        case UploadSettle::Result::kSettled:
            return CommandStatus::kDone;
        case UploadSettle::Result::kNoPanel:
            return context.Failed("the upload's outcome waits for the Projects panel, which has not been opened "
                                  "(panel open)");
        case UploadSettle::Result::kTimedOut:
            break;
    }
    return context.Failed("the upload did not end within " + std::to_string(limit) + " s");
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
