#pragma once
// Where the end of a send's background upload is handled, on the main
// thread: the upload progress task reports each ended upload once, when its
// outcome is final (after the failure alert or the FTP retry question; an
// FTP retry the user asked for ends with its own report).
#include <string>

class QLUploadEnd {
public:
    QLUploadEnd() = delete;

    struct Info {
        enum Result { kSent, kFailed, kCancelled };
        Result result = kSent;
        std::string target;  // the send target's text (the SendTo setting)
        std::string file;    // the PDF's path
        std::string reason;  // a short text for a failure
    };

    // Records the outcome for the host and the panel's status text.
    static void Report(const Info& info);
};
