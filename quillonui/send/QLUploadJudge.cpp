#include "quillonui/send/QLUploadJudge.h"

#include "quillonui/common/QLGlobals.h"
#include "quillonui/net/QLFtpUpload.h"
#include "quillonui/net/QLUploadHandOff.h"
#include "quillonui/send/QLUploadWorker.h"

namespace {

// FTP upload codes with an alert of their own.
constexpr int32 kFTPAccessDenied = 9;
constexpr int32 kFTPLoginDenied = 67;

}  // namespace

QLUploadJudge::Verdict QLUploadJudge::Judge(const WorkerEnd& end) {
    Verdict verdict;
    if (end.running) return verdict;
    verdict.ended = true;
    QLUploadOutcome& outcome = verdict.outcome;
    outcome.target = end.target;
    outcome.file = end.file;
    const bool failed = end.httpFailed || end.ftpCode != 0;
    if (!failed) {
        outcome.kind = QLUploadOutcome::kSent;
        return verdict;
    }
    outcome.kind = QLUploadOutcome::kFailed;
    if (end.cancelled) {
        outcome.kind = QLUploadOutcome::kCancelled;
        outcome.reason = "cancelled";
    } else if (end.httpFailed) {
        verdict.alert = Alert::kConnectionFailed;
        outcome.reason = "upload failed";
    } else if (end.ftpCode == kFTPAccessDenied) {
        verdict.alert = Alert::kAccessDenied;
        outcome.reason = "access denied";
    } else if (end.ftpCode == kFTPLoginDenied) {
        verdict.alert = Alert::kLoginDenied;
        outcome.reason = "login denied";
    } else if (end.ftpCode == kQLFTPFileExists) {
        verdict.alert = Alert::kAlreadyOnServer;
        outcome.reason = "already on the server";
    } else {
        // Reported so only when the user declines to send it again.
        verdict.alert = Alert::kAskToRetry;
        outcome.reason = "upload failed: " + QLFtpUpload::ResultText(end.ftpCode);
    }
    return verdict;
}

bool QLUploadJudge::Settled(const WorkerEnd& end) {
    return !end.running && !end.httpFailed && end.ftpCode == 0 && end.reported;
}

QLUploadJudge::WorkerEnd QLUploadJudge::Read() {
    WorkerEnd end;
    // An upload runs while a worker has not given the send back; a worker
    // counts until its thread has ended, so that its outcome is judged only
    // once it is final. Read before the outcome values.
    end.running = !g_sendToAllowed.load() || QLUploadWorker::IsRunning();
    end.httpFailed = g_UploadError.load();
    end.ftpCode = g_FTPUploadError.load();
    end.cancelled = g_UploadCancelled.load();
    end.reported = !g_UploadEnded.load();
    if (end.running) return end;  // nothing to judge yet
    end.target = QLUploadHandOff::Target();
    end.file = QLUploadHandOff::UploadedPdf();
    return end;
}
