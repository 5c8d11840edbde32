/*
 * Builds a desktop notification text from an upload's outcome and sends it only when the
 * application is not active. The heading names the kind of end; the body names the file without
 * its folder, the target when one is known, and for a failure its reason.
 */
#include "quillonui/send/QLUploadNotice.h"

#include <filesystem>

#include "host/sdk/DesktopNotifier.h"
#include "host/sdk/IApplicationState.h"
#include "host/sdk/ISession.h"
#include "host/sdk/InterfacePtr.h"

namespace {

constexpr const char* kAppName = "Quillon UI";

// Reports false when there is no session or no application state, so in that case no notification
// is sent.
bool InBackground() {
    ISession* session = GetExecutionContextSession();
    if (!session) return false;
    InterfacePtr<IApplicationState> state(session, UseDefaultIID());
    return state && !state->IsActive();
}

}  // namespace

void QLUploadNotice::UploadEnded(const Outcome& outcome) {
    if (!InBackground()) return;
    // The file's name without its folder; the texts go to the notifier as
    // plain text, which it escapes for the notification service.
    std::string name = std::filesystem::path(outcome.file).filename().string();
    // An outcome with no file path still yields a readable sentence.
    if (name.empty()) name = "The document";
    // The target part is empty or starts with a space: for the file /work/report.pdf and the
    // target FTP the body reads "report.pdf was sent to FTP."
    const std::string to = outcome.target.empty() ? std::string() : " to " + outcome.target;
    std::string summary;
    std::string body;
    switch (outcome.kind) {
        case Outcome::kSent:
            summary = "Upload finished";
            body = name + " was sent" + to + ".";
            break;
        case Outcome::kFailed:
            summary = "Upload failed";
            // A reason replaces the closing period: with reason "access denied" the body reads
            // "report.pdf was not sent: access denied".
            body = name + " was not sent" + to + (outcome.reason.empty() ? "." : ": " + outcome.reason);
            break;
        case Outcome::kCancelled:
            summary = "Upload cancelled";
            // A cancel always gets the same fixed wording, whatever reason the outcome holds.
            body = name + " was not sent" + to + ": the upload was cancelled.";
            break;
    }
    // Every kind of end goes through the same call, under the application's name.
    DesktopNotifier::Session().Notify(kAppName, summary, body);
}
