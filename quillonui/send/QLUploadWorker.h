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
    // thread cannot be made. The send is disallowed (g_sendToAllowed) from
    // here on, before the thread runs, so that the Upload button and action
    // never offer a second send in between.
    static bool Start(void* (*entry)(void*));
    // The same for a job of the caller's (the headless host's uploads).
    static bool Start(std::function<void()> job);
    // True while a worker thread has not yet finished.
    static bool IsRunning();
    // Asks the running upload to stop: its transfer is aborted at the next
    // progress callback (about once a second at the least, even when nothing
    // moves) and no further FTP attempt or wait follows. Returns at once; the
    // worker ends on its own, as after a failed upload, and its outcome
    // (libcurl's "aborted" code) is left for the progress task like any other.
    static void RequestStop();
    // The user's cancel: marks the running upload as cancelled (it then ends
    // without a failure alert or retry question) and asks it to stop. False
    // when no upload runs.
    static bool Cancel();
    // Waits for a running worker to end.
    static void Join();
    // At shut-down: asks the running upload to stop and waits for its worker,
    // so that no worker outlives the plug-in's code.
    static void StopAndJoin();
};
