#pragma once
// Where the end of a send's background upload is handled, on the main
// thread: the upload progress task reports each ended upload once, when its
// outcome is final (after the failure alert or the FTP retry question; an
// FTP retry the user asked for ends with its own report), as QLUploadJudge
// judged it.
#include "quillonui/common/QLUploadOutcome.h"

class QLUploadEnd {
public:
    QLUploadEnd() = delete;

    // Records the outcome for the host and the panel's status text, hands
    // it to the outbox (a failed or cancelled upload keeps its PDF there; an
    // outbox entry sent again leaves it) and notifies the desktop when the
    // application is in the background.
    static void Report(const QLUploadOutcome& outcome);
};
