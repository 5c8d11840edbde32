#pragma once
// The desktop notification that a background upload has ended (sent,
// failed or cancelled), for a designer who works in another application
// meanwhile: shown only while the host application is in the background,
// through the host's desktop notifier, which drops it quietly when the
// desktop offers no notification service. Main thread.
#include <string>

class QLUploadNotice {
public:
    struct Outcome {
        enum Result { kSent, kFailed, kCancelled };
        Result result = kSent;
        std::string target;  // the send target's text, as the settings name it
        std::string file;    // the PDF's path
        std::string reason;  // a short text for a failure; may be empty
    };

    // Notifies of the upload's end when the application is in the background.
    static void UploadEnded(const Outcome& outcome);
};
