#pragma once
// How a send or an upload ended, as one value from the place that judges it
// (QLUploadJudge, from the upload values the worker left) to everyone who
// reports it: the record of sends for the host and the panel's note
// (QLSendEvents), the outbox, the desktop notification and the headless
// host's `sent:` lines (IQLDiagnostics).
//
// The kinds of end are listed here and nowhere else. A new kind is added to
// Kind; QLUploadJudge decides when an upload ends so, and every place that
// shows a kind switches over Kind without a default, so that the build names
// each one still to be taught the new kind.
//
// Header-only and free of the plug-in's other code: the headless host
// includes it through IQLDiagnostics.
#include <string>

struct QLUploadOutcome {
    enum Kind { kSent, kFailed, kCancelled };
    Kind kind = kSent;
    std::string target;  // the send target's text (the SendTo setting)
    std::string file;    // the sent file's path (reported: its name without the folder)
    std::string reason;  // a short text for a failure or cancel; may be empty
};
