// Commands that send a file as the plug-in's uploads do, on the plug-in's
// upload worker, and follow its progress.
#include <unistd.h>

#include <chrono>
#include <thread>

#include "host/app/HostApplication.h"
#include "host/sdk/ISession.h"
#include "host/sdk/InterfacePtr.h"
#include "qlhost/commands/CommandAreas.h"
#include "qlhost/commands/UploadSettle.h"
#include "qlhost/script/CommandContext.h"
#include "qlhost/script/CommandRegistry.h"
#include "qlhost/console/Console.h"
#include "qlhost/console/OneLine.h"
#include "qlhost/console/SendEventPrinter.h"
#include "qlhost/console/SignalScope.h"
#include "qlhost/console/UploadRate.h"
#include "quillonui/plugin/IQLDiagnostics.h"

namespace {

constexpr std::chrono::milliseconds kPollInterval(10);
constexpr int kBarWidth = 20;

// How often a terminal's progress line is redrawn at most.
constexpr std::chrono::milliseconds kRedrawInterval(250);
// How long `upload cancel` waits for the upload to end.
constexpr std::chrono::seconds kCancelWait(30);

// Shows the progress of the running upload with its bytes, rate and time
// left: on a terminal one line redrawn in place; otherwise one line for each
// new step of 10 percent reached.
class UploadProgress {
public:
    explicit UploadProgress(Console& console) : console_(console), terminal_(::isatty(STDOUT_FILENO) == 1) {}

    void Show(const IQLDiagnostics::UploadState& state) {
        int32 percent = state.percent;
        if (percent < 0) percent = 0;
        if (percent > 100) percent = 100;
        const auto now = UploadRate::Clock::now();
        rate_.Add(now, state.bytesDone);
        if (terminal_) {
            if (percent == shown_ && now - drawn_ < kRedrawInterval) return;
            shown_ = percent;
            drawn_ = now;
            const int filled = percent * kBarWidth / 100;
            std::string line = "upload: [" + std::string(static_cast<size_t>(filled), '#') +
                               std::string(static_cast<size_t>(kBarWidth - filled), ' ') + "] " +
                               std::to_string(percent) + " %" + rate_.Describe(state.bytesDone, state.bytesTotal);
            const size_t length = line.size();
            if (line.size() < width_) line.append(width_ - line.size(), ' ');  // over the longer line before
            width_ = length;
            console_.Redraw(line);
            return;
        }
        const int32 step = percent / 10 * 10;
        if (step <= shown_) return;
        shown_ = step;
        console_.Line("progress: " + std::to_string(step) + " %" + rate_.Describe(state.bytesDone, state.bytesTotal));
    }
    // Ends the bar's line on a terminal.
    void Finish() {
        if (terminal_ && shown_ >= 0) console_.Text("\n");
    }

private:
    Console& console_;
    bool terminal_;
    int32 shown_ = -1;
    UploadRate rate_;
    UploadRate::Clock::time_point drawn_{};
    size_t width_ = 0;
};

// Starts the upload and polls it until its worker has ended. A Ctrl-C
// meanwhile cancels the upload.
CommandStatus RunUpload(CommandContext& context, const IQLDiagnostics::UploadRequest& request,
                        IQLDiagnostics::UploadState& outcome) {
    InterfacePtr<IQLDiagnostics> diagnostics(GetExecutionContextSession(), UseDefaultIID());
    if (!diagnostics) return context.Failed("the plug-in offers no diagnostics interface on the session");
    // The first Ctrl-C asks for the upload to be cancelled; a second one
    // ends the program as a Ctrl-C always does.
    SignalScope interrupt({SIGINT}, SA_RESETHAND | SA_RESTART);
    if (!diagnostics->StartUpload(request))
        return context.Failed("the plug-in did not start the upload (another upload is running, or there are no settings)");
    UploadProgress progress(context.Out());
    while (true) {
        if (interrupt.Take()) diagnostics->CancelUpload();
        outcome = diagnostics->GetUploadState();  // `running` is read before the values
        progress.Show(outcome);
        if (!outcome.running) break;
        std::this_thread::sleep_for(kPollInterval);
    }
    progress.Finish();
    return CommandStatus::kDone;
}

// upload http FILE [project=ID] [status=ID] [pages=TEXT]
CommandStatus UploadHttp(CommandContext& context, const CommandArgs& args) {
    IQLDiagnostics::UploadRequest request;
    request.kind = IQLDiagnostics::UploadRequest::kHTTP;
    request.file = args[0];
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& option = args[i];
        const size_t equals = option.find('=');
        const std::string name = option.substr(0, equals);
        const std::string value = equals == std::string::npos ? std::string() : option.substr(equals + 1);
        if (equals != std::string::npos && name == "project")
            request.projectID = value;
        else if (equals != std::string::npos && name == "status")
            request.statusID = value;
        else if (equals != std::string::npos && name == "pages")
            request.pageNumbers = value;
        else
            return context.BadArgument("unknown option \"" + OneLine(name) +
                                       "\" (takes project=ID, status=ID and pages=TEXT)");
    }
    IQLDiagnostics::UploadState outcome;
    const CommandStatus status = RunUpload(context, request, outcome);
    if (status != CommandStatus::kDone) return status;
    switch (outcome.outcome.kind) {
        case QLUploadOutcome::kSent:
            context.Out().Line("upload: ok");
            break;
        case QLUploadOutcome::kFailed:
            context.Out().Line("upload: failed");
            break;
        case QLUploadOutcome::kCancelled:
            context.Out().Line("upload: cancelled");
            break;
    }
    return CommandStatus::kDone;
}

// upload ftp FILE URL
CommandStatus UploadFtp(CommandContext& context, const CommandArgs& args) {
    IQLDiagnostics::UploadRequest request;
    request.kind = IQLDiagnostics::UploadRequest::kFTP;
    request.file = args[0];
    request.url = args[1];
    IQLDiagnostics::UploadState outcome;
    const CommandStatus status = RunUpload(context, request, outcome);
    if (status != CommandStatus::kDone) return status;
    // The FTP result code itself, 0 when uploaded.
    context.Out().Line(outcome.outcome.kind == QLUploadOutcome::kCancelled ? std::string("upload: cancelled")
                                                                          : "upload: " + std::to_string(outcome.ftpCode));
    return CommandStatus::kDone;
}

// upload cancel
CommandStatus UploadCancel(CommandContext& context, const CommandArgs&) {
    InterfacePtr<IQLDiagnostics> diagnostics(GetExecutionContextSession(), UseDefaultIID());
    if (!diagnostics) return context.Failed("the plug-in offers no diagnostics interface on the session");
    if (!diagnostics->CancelUpload()) return context.Failed("no upload is running");
    HostApplication* host = HostApplication::Instance();
    if (!host) return context.Failed("the plug-in offers no diagnostics interface on the session");
    UploadSettle settle(host->GetHostServices(), *diagnostics, context.Out());
    switch (settle.Wait(std::chrono::steady_clock::now() + kCancelWait, nullptr)) {
        case UploadSettle::Result::kSettled:
            break;
        case UploadSettle::Result::kNoPanel:
            return context.Failed("the cancelled upload's outcome waits for the Projects panel, which has not been "
                                  "opened (panel open)");
        case UploadSettle::Result::kTimedOut:
            return context.Failed("the upload did not stop within " + std::to_string(kCancelWait.count()) + " s");
    }
    // The plug-in's report says how the upload ended (a cancel that came
    // after the transfer had succeeded leaves it sent); without one, the
    // stop itself is what there is to say.
    if (settle.Reported() + SendEventPrinter::Print(context.Out()) == 0) context.Out().Line("upload: cancelled");
    return CommandStatus::kDone;
}

}  // namespace

void RegisterUploadCommands(CommandRegistry& registry) {
    registry.Add({"upload http", "FILE [project=ID] [status=ID] [pages=TEXT]",
                  "Upload FILE to the Quillon server with the stored settings; print ok or failed.", 1, 4,
                  UploadHttp});
    registry.Add({"upload ftp", "FILE URL",
                  "Upload FILE to the FTP URL with the stored FTP login; print the result code (0 = uploaded).", 2, 2,
                  UploadFtp});
    registry.Add({"upload cancel", "",
                  "Cancel the running upload as the Cancel Upload action does; print cancelled once it has stopped.",
                  0, 0, UploadCancel});
}
