#pragma once
// The upload workers: the upload of a send, and the retry of a failed FTP
// upload. Each runs on a thread of its own; at most one runs at a time. They
// share only the process-wide upload values with the main thread.
#include <functional>

// Worker entries. Each ignores its argument.
void* UploadPdfFile(void*);
void* UploadPdfFileToFTP(void*);

class QLUploadWorker {
public:
    // Starts `entry` on a new thread; false when a worker still runs or the
    // thread cannot be made.
    static bool Start(void* (*entry)(void*));
    // True while a worker thread has not yet finished.
    static bool IsRunning();
    // Waits for a running worker to end (at shut-down, so that no worker
    // outlives the plug-in's code).
    static void Join();
};
