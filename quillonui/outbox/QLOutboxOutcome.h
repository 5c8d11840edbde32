#pragma once
// How a background upload ended, as the outbox takes it from the upload
// progress task once the outcome is final.
#include <string>

struct QLOutboxOutcome {
    enum Result { kSent, kFailed, kCancelled };
    Result result = kFailed;
    std::string target;  // the send target's text (SendTo)
    std::string file;    // the uploaded PDF's path
    std::string reason;  // a short text for a failure or cancel
};
