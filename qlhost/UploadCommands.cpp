// Commands that send a file as the plug-in's uploads do, on the plug-in's
// upload worker, and follow its progress.
#include <unistd.h>

#include <chrono>
#include <thread>

#include "host/sdk/ISession.h"
#include "host/sdk/InterfacePtr.h"
#include "qlhost/CommandAreas.h"
#include "qlhost/CommandContext.h"
#include "qlhost/CommandRegistry.h"
#include "qlhost/Console.h"
#include "qlhost/OneLine.h"
#include "quillonui/plugin/IQLDiagnostics.h"

namespace {

// The sleep between two reads of the upload state in RunUpload.
constexpr std::chrono::milliseconds kPollInterval(10);
// Cells inside the bar's brackets: the filled ones are '#', the rest spaces.
constexpr int kBarWidth = 20;

// Shows the progress of the running upload: on a terminal one bar redrawn in
// place; otherwise one line for each new step of 10 percent reached.
class UploadProgress {
public:
    // Checked once: with standard output on a terminal the bar is redrawn in place; with a pipe or
    // file, one line is printed for each new step.
    explicit UploadProgress(Console& console) : console_(console), terminal_(::isatty(STDOUT_FILENO) == 1) {}

    void Show(int32 percent) {
        // Clamped to 0..100 so that filled stays between 0 and kBarWidth and neither string length
        // goes negative.
        if (percent < 0) percent = 0;
        if (percent > 100) percent = 100;
        if (terminal_) {
            // The poll loop reads the same percent many times, so the bar is redrawn only when the
            // value changes.
            if (percent == shown_) return;
            shown_ = percent;
            // Integer division: 37 % gives 37 * 20 / 100 = 7 filled and 13 blank cells.
            const int filled = percent * kBarWidth / 100;
            console_.Redraw("upload: [" + std::string(static_cast<size_t>(filled), '#') +
                          std::string(static_cast<size_t>(kBarWidth - filled), ' ') + "] " + std::to_string(percent) +
                          " %");
            return;
        }
        // Rounds down to a multiple of 10, so 37 gives 30. Because shown_ starts at -1, 0 % prints
        // once; later a jump from 30 to 70 prints only 70, and no step prints twice.
        const int32 step = percent / 10 * 10;
        if (step <= shown_) return;
        shown_ = step;
        console_.Line("progress: " + std::to_string(step) + " %");
    }
    // Ends the bar's line on a terminal.
    void Finish() {
        // shown_ is still -1 when nothing was drawn, so no stray line break is written; in line
        // mode each line already ends itself.
        if (terminal_ && shown_ >= 0) console_.Text("\n");
    }

private:
    Console& console_;
    bool terminal_;
    // -1 until something is shown; afterwards the last percent drawn on a terminal, or the last
    // step printed otherwise.
    int32 shown_ = -1;
};

// Starts the upload and polls it until its worker has ended.
CommandStatus RunUpload(CommandContext& context, const IQLDiagnostics::UploadRequest& request,
                        IQLDiagnostics::UploadState& outcome) {
    InterfacePtr<IQLDiagnostics> diagnostics(GetExecutionContextSession(), UseDefaultIID());
    if (!diagnostics) return context.Failed("the plug-in offers no diagnostics interface on the session");
    if (!diagnostics->StartUpload(request))
        return context.Failed("the plug-in did not start the upload (another upload is running, or there are no settings)");
    UploadProgress progress(context.Out());
    while (true) {
        outcome = diagnostics->GetUploadState();  // `running` is read before the values
        progress.Show(outcome.percent);
        // Show runs before this test, so progress is shown at least once, and outcome keeps the
        // values of the read that found the worker ended.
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
    // Each option after FILE must be NAME=VALUE; a repeated name overwrites the earlier value, and
    // a known name without '=' is still rejected.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& option = args[i];
        const size_t equals = option.find('=');
        const std::string name = option.substr(0, equals);
        // With no '=', substr(0, npos) made name the whole option, and value stays empty.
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
    // The word printed follows httpFailed; the command still counts as done either way.
    context.Out().Line(outcome.httpFailed ? "upload: failed" : "upload: ok");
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
    // The FTP result code is printed as a number; the help text reads 0 as uploaded.
    context.Out().Line("upload: " + std::to_string(outcome.ftpCode));
    return CommandStatus::kDone;
}

}  // namespace

void RegisterUploadCommands(CommandRegistry& registry) {
    // 1, 4 are the argument counts given for upload http (FILE plus up to three options) and 2, 2
    // those for upload ftp; the handlers index args[0] and args[1] without checking the size
    // themselves.
    registry.Add({"upload http", "FILE [project=ID] [status=ID] [pages=TEXT]",
                  "Upload FILE to the Quillon server with the stored settings; print ok or failed.", 1, 4,
                  UploadHttp});
    registry.Add({"upload ftp", "FILE URL",
                  "Upload FILE to the FTP URL with the stored FTP login; print the result code (0 = uploaded).", 2, 2,
                  UploadFtp});
}
