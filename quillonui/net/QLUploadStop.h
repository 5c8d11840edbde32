#pragma once
// The request that the running upload stop: asked for on the main thread (at
// shut-down, and by any action that ends an upload early), seen by the
// transfer's progress callbacks, which then abort the transfer, and by the
// wait between FTP attempts, which then ends at once with no attempt after
// it. A partial file stays where the transfer left it (on an FTP server, for
// a later resume). A new upload clears the request when its worker starts.
#include <chrono>

class QLUploadStop {
public:
    // Asks the running upload to stop; nothing happens when none runs.
    static void Request();
    // Forgets an earlier request: called before a new upload starts.
    static void Clear();
    static bool IsRequested();
    // Waits `duration` unless a stop is asked for first (or was already);
    // true when the whole wait passed without one.
    static bool WaitFor(std::chrono::milliseconds duration);
    // The answer of a libcurl progress callback: go on (0) or abort (1).
    static int ProgressAnswer() { return IsRequested() ? 1 : 0; }
};
