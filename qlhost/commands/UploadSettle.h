#pragma once
// The one rule by which the host's commands wait for a send's upload to
// settle (`wait upload`, `upload cancel`): the host idles in steps, printing
// the sends that ended as they are reported, until the plug-in says the
// upload has settled (IQLDiagnostics::IsUploadSettled: no worker, its
// outcome shown and reported); then one more round, which lasts until the
// plug-in's upload progress task has run once more, so that what it shows
// after the end (the panel's Upload button, its status text) is there too.
#include <chrono>

class Console;
class HostServices;
class IQLDiagnostics;
class SignalScope;

class UploadSettle {
public:
    enum class Result {
        kSettled,
        kTimedOut,  // not settled by the deadline
        kNoPanel    // failed, and its alert waits for the Projects panel, which has not been opened
    };

    UploadSettle(HostServices& services, IQLDiagnostics& diagnostics, Console& out)
        : services_(services), diagnostics_(diagnostics), out_(out) {}

    // Waits until the upload has settled or `deadline` has passed; a Ctrl-C
    // meanwhile (when `interrupt` is given) cancels the upload and the wait
    // goes on until the cancelled upload has settled.
    Result Wait(std::chrono::steady_clock::time_point deadline, SignalScope* interrupt);
    // The sends printed while waiting (failures included, which print
    // nothing).
    int Reported() const { return reported_; }

private:
    HostServices& services_;
    IQLDiagnostics& diagnostics_;
    Console& out_;
    int reported_ = 0;
};
