#pragma once
// How an upload ended, judged once from what its worker left: the one place
// that turns the upload values (a failed HTTP upload, the FTP result code,
// the user's cancel) into an outcome. The upload progress task acts on the
// verdict (the failure alert, the FTP retry question, the report) and the
// headless host reads its uploads' ends and its waits' settling from it.
#include <string>

#include "host/sdk/HostTypes.h"
#include "quillonui/common/QLUploadOutcome.h"

class QLUploadJudge {
public:
    QLUploadJudge() = delete;

    // The worker's end as the process-wide upload values hold it.
    struct WorkerEnd {
        bool running = false;     // a worker runs, or has not given the send back
        bool httpFailed = false;  // g_UploadError
        int32 ftpCode = 0;        // g_FTPUploadError: 0 uploaded, else the failure
        bool cancelled = false;   // g_UploadCancelled: the user cancelled it
        bool reported = true;     // !g_UploadEnded: a send's end has been reported
        std::string target;       // the staged target's text
        std::string file;         // the PDF the upload sent
    };

    // What the user is told of an ended upload before it is reported.
    enum class Alert {
        kNone,
        kConnectionFailed,  // the HTTP upload failed
        kAccessDenied,      // FTP code 9
        kLoginDenied,       // FTP code 67
        kAlreadyOnServer,   // the file is on the FTP server and this was no retry
        kAskToRetry         // any other FTP failure: send again, continuing the partial file?
    };

    struct Verdict {
        bool ended = false;  // false while the worker runs: nothing is judged yet
        QLUploadOutcome outcome;
        Alert alert = Alert::kNone;
    };

    // The verdict on `end`. A cancel counts only when the upload failed (a
    // cancel that came after the transfer had succeeded changes nothing); an
    // HTTP failure comes before the FTP code. Pure.
    static Verdict Judge(const WorkerEnd& end);

    // Settled: no worker runs and nothing of its end is left to show or
    // report (no failure awaiting its alert, no ended send awaiting its
    // report). Pure.
    static bool Settled(const WorkerEnd& end);

    // The upload values now (main thread); the target and file only once no
    // worker runs.
    static WorkerEnd Read();
};
