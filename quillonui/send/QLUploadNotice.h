#pragma once
// The desktop notification that a background upload has ended (sent,
// failed or cancelled), for a designer who works in another application
// meanwhile: shown only while the host application is in the background,
// through the host's desktop notifier, which drops it quietly when the
// desktop offers no notification service. Main thread.
#include <string>

#include "quillonui/common/QLUploadOutcome.h"

class QLUploadNotice {
public:
    using Outcome = QLUploadOutcome;

    // Notifies of the upload's end when the application is in the background.
    static void UploadEnded(const Outcome& outcome);
};
