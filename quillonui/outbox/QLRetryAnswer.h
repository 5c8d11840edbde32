#pragma once
// What became of a request to send an outbox entry again: the outbox answers
// it (QLOutbox::Retry) and the headless host prints it (IQLDiagnostics), as
// this one value. Header-only and free of the plug-in's other code, so that
// the headless host may include it.
enum class QLRetryAnswer {
    kStarted,    // its upload started
    kQueued,     // an upload runs; the entry goes once it has ended
    kUnknown,    // no entry has the ID
    kNotStarted  // its upload could not start (the message says why)
};
