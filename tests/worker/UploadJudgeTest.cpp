// The one judgement of an upload's end: every combination of what a worker
// leaves (running or not, an HTTP failure, the FTP result code, the user's
// cancel) and the outcome, alert and settling that follow.
#include <gtest/gtest.h>

#include <string>

#include "quillonui/common/QLGlobals.h"
#include "quillonui/send/QLUploadJudge.h"

namespace {

using Alert = QLUploadJudge::Alert;
using End = QLUploadJudge::WorkerEnd;

// One row of the table holds the worker's state, fed into WorkerEnd, and the verdict expected for
// it; kind and reason count only when ended is true.
struct JudgeCase {
    const char* what;
    bool running;
    bool httpFailed;
    int32 ftpCode;
    bool cancelled;
    bool ended;  // anything judged
    QLUploadOutcome::Kind kind;
    Alert alert;
    std::string reason;
};

// The rows fix these precedences. A running worker is never judged, whatever failure it holds. A
// cancel only matters when there is a failure, so a cancel after a good send is still kSent. An
// HTTP failure wins over any FTP code. A cancelled failure gives kCancelled with no alert.
const JudgeCase kCases[] = {
    {"running", true, false, 0, false, false, QLUploadOutcome::kSent, Alert::kNone, ""},
    {"running after a failure", true, true, 28, true, false, QLUploadOutcome::kSent, Alert::kNone, ""},
    {"sent", false, false, 0, false, true, QLUploadOutcome::kSent, Alert::kNone, ""},
    {"cancelled after it had been sent", false, false, 0, true, true, QLUploadOutcome::kSent, Alert::kNone, ""},
    {"HTTP failure", false, true, 0, false, true, QLUploadOutcome::kFailed, Alert::kConnectionFailed, "upload failed"},
    {"HTTP failure cancelled", false, true, 0, true, true, QLUploadOutcome::kCancelled, Alert::kNone, "cancelled"},
    {"FTP failure cancelled", false, false, 42, true, true, QLUploadOutcome::kCancelled, Alert::kNone, "cancelled"},
    {"HTTP failure before an FTP code", false, true, 9, false, true, QLUploadOutcome::kFailed, Alert::kConnectionFailed,
     "upload failed"},
    {"FTP access denied", false, false, 9, false, true, QLUploadOutcome::kFailed, Alert::kAccessDenied,
     "access denied"},
    {"FTP login denied", false, false, 67, false, true, QLUploadOutcome::kFailed, Alert::kLoginDenied, "login denied"},
    {"FTP file already there", false, false, kQLFTPFileExists, false, true, QLUploadOutcome::kFailed,
     Alert::kAlreadyOnServer, "already on the server"},
    {"FTP time-out after the retries", false, false, 28, false, true, QLUploadOutcome::kFailed, Alert::kAskToRetry,
     "upload failed: Timeout was reached"},
    {"FTP details incomplete", false, false, kQLFTPDetailsIncomplete, false, true, QLUploadOutcome::kFailed,
     Alert::kAskToRetry, "upload failed: the FTP details are incomplete"},
};

TEST(UploadJudgeTest, EachWorkerEndHasOneOutcome) {
    for (const JudgeCase& c : kCases) {
        SCOPED_TRACE(c.what);
        End end;
        end.running = c.running;
        end.httpFailed = c.httpFailed;
        end.ftpCode = c.ftpCode;
        end.cancelled = c.cancelled;
        // Target and file are the same in every case, so the last two checks show that the verdict
        // copies them from the end.
        end.target = "FTP Server";
        end.file = "/plugin/Flyer.pdf";
        const QLUploadJudge::Verdict verdict = QLUploadJudge::Judge(end);
        EXPECT_EQ(verdict.ended, c.ended);
        EXPECT_EQ(verdict.alert, c.alert);
        // An end that is not judged only has ended and alert checked, because its outcome carries
        // nothing.
        if (!c.ended) continue;
        EXPECT_EQ(verdict.outcome.kind, c.kind);
        EXPECT_EQ(verdict.outcome.reason, c.reason);
        EXPECT_EQ(verdict.outcome.target, "FTP Server");
        EXPECT_EQ(verdict.outcome.file, "/plugin/Flyer.pdf");
    }
}

// Settled: nothing left for the progress task to show or report.
TEST(UploadJudgeTest, AnUploadSettlesOnceItsEndIsShownAndReported) {
    // The End initialisers are positional: running, HTTP failure, FTP code, cancelled, then a flag
    // that alone separates "ended and reported" from "ended, report pending", then two empty
    // strings.
    const struct {
        const char* what;
        End end;
        bool settled;
    } cases[] = {
        {"running", {true, false, 0, false, true, "", ""}, false},
        {"ended and reported", {false, false, 0, false, true, "", ""}, true},
        {"ended, report pending", {false, false, 0, false, false, "", ""}, false},
        {"HTTP failure to show", {false, true, 0, false, true, "", ""}, false},
        {"FTP code to show", {false, false, 67, false, true, "", ""}, false},
        {"cancelled failure to clear", {false, true, 0, true, true, "", ""}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the row with no run, no failure, no code and the flag set settles; a cancelled
        // failure still counts as unsettled until it is cleared.
        EXPECT_EQ(QLUploadJudge::Settled(c.end), c.settled);
    }
}

}  // namespace
