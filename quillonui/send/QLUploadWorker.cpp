#include "quillonui/send/QLUploadWorker.h"

#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <system_error>
#include <thread>

#include "quillonui/net/QLConnection.h"
#include "quillonui/net/QLUploadHandOff.h"
#include "quillonui/net/QLUploadStop.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/settings/QLSendTarget.h"

namespace {

// The thread of the last worker. Only the main thread starts and joins it;
// a worker still there when the process ends is waited for, never left
// running past the plug-in's code.
struct WorkerThread {
    std::thread thread;
    ~WorkerThread() {
        if (thread.joinable()) {
            QLUploadStop::Request();
            thread.join();
        }
    }
};

WorkerThread& Worker() {
    static WorkerThread worker;
    return worker;
}

// True from the start of a worker until its entry has returned.
std::atomic<bool> gRunning{false};

// Test seam: refuses this many of the next starts as if no thread could be
// made.
std::atomic<int> gRefusedStarts{0};

// Deletes a local file; a file that is not there is no failure.
void DeleteFile(const std::string& path) {
    if (!path.empty()) std::remove(path.c_str());
}

}  // namespace

namespace qluploadworker_test {
void RefuseNextStarts(int count) { gRefusedStarts.store(count); }
}  // namespace qluploadworker_test

void* UploadPdfFile(void*) {
    g_UploadPercent = 0;
    g_UploadError = false;
    g_FTPUploadError = 0;
    g_FTPRetry = false;
    g_sendToAllowed = false;

    // The PDF path is the file system's own bytes (UTF-8 here), so it needs
    // no re-encoding before it reaches libcurl or the file calls.
    const std::string pdf = QLUploadHandOff::PdfPath();
    const std::string address = QLUploadHandOff::Address();
    if (!pdf.empty() && !address.empty()) {
        const std::string target = QLUploadHandOff::Target();
        QLConnection connection;
        if (target == QLSendTarget::kQuillon) {
            // A failed or cancelled upload keeps its file for sending again.
            if (connection.UploadPDFToServer(pdf, address)) DeleteFile(pdf);
        } else if (target == QLSendTarget::kFTP) {
            connection.UploadPDFToFTPServer();
            if (g_FTPUploadError.load() == 0) DeleteFile(pdf);  // a failed file stays for a retry
        }
    }

    g_UploadEnded = true;
    g_sendToAllowed = true;
    return nullptr;
}

void* UploadPdfFileToFTP(void*) {
    g_UploadPercent = 0;
    g_sendToAllowed = false;
    {
        QLConnection connection;
        connection.UploadPDFToFTPServer();
        const std::string pdfPath = QLUploadHandOff::UploadedPdf();
        if (g_FTPUploadError.load() == 0 && !pdfPath.empty()) DeleteFile(pdfPath);
    }
    g_UploadEnded = true;
    g_sendToAllowed = true;
    return nullptr;
}

bool QLUploadWorker::Start(void* (*entry)(void*)) {
    if (!entry) return false;
    return Start([entry] { entry(nullptr); });
}

bool QLUploadWorker::Start(std::function<void()> job) {
    if (!job || gRunning.load()) return false;
    WorkerThread& worker = Worker();
    if (worker.thread.joinable()) worker.thread.join();  // ended: its entry has returned
    if (gRefusedStarts.load() > 0) {
        gRefusedStarts.fetch_sub(1);
        return false;
    }
    gRunning = true;
    g_sendToAllowed = false;
    QLUploadStop::Clear();  // a stop asked of an earlier upload is not this one's
    g_UploadCancelled = false;
    g_UploadBytesDone = 0;
    g_UploadBytesTotal = 0;
    try {
        // Everything the worker reads was written before this point; making
        // the thread orders those writes before the worker's reads.
        worker.thread = std::thread([job = std::move(job)] {
            job();
            gRunning = false;
        });
    } catch (const std::system_error&) {
        gRunning = false;
        g_sendToAllowed = true;
        return false;
    }
    return true;
}

bool QLUploadWorker::IsRunning() { return gRunning.load(); }

void QLUploadWorker::RequestStop() { QLUploadStop::Request(); }

bool QLUploadWorker::Cancel() {
    if (!IsRunning()) return false;
    g_UploadCancelled = true;  // before the stop, so that the outcome is read as a cancel
    RequestStop();
    return true;
}

void QLUploadWorker::Join() {
    WorkerThread& worker = Worker();
    if (worker.thread.joinable()) worker.thread.join();
}

void QLUploadWorker::StopAndJoin() {
    if (IsRunning()) RequestStop();
    Join();
}
