#pragma once
// How a send's background upload ended, as the main thread hands it on: to
// the record of sends for the host and the panel, to the outbox and to the
// desktop notification.
#include <string>

struct QLUploadOutcome {
    enum Result { kSent, kFailed, kCancelled };
    Result result = kSent;
    std::string target;  // the send target's text (the SendTo setting)
    std::string file;    // the uploaded PDF's path
    std::string reason;  // a short text for a failure or cancel; may be empty
};
