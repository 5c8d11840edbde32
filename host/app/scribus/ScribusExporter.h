#pragma once
// PDF export of Scribus documents (.sla) through Scribus itself.
//
// One Scribus worker process per host process, started when the first
// export needs it and reused: Scribus runs offscreen (no X server) with the
// worker script scribus/export_worker.py, which takes one job at a time over
// a socket (a line naming the job's JSON file) and writes a result file per
// job; the exit status of Scribus says nothing (it is 0 after a failed
// script). The script is looked up in the folder "scribus" beside the
// running program (where the product installs it), then in the build tree.
// The Scribus program is $QL_SCRIBUS when set, else "scribus" on the PATH.
//
// Scribus reports many failures as success: a missing picture or font is
// replaced silently, an empty or out-of-range page list gives a broken PDF.
// The worker checks each of these and the export fails with a reason the
// export alert can show; so does a target the user cannot write (checked
// here before Scribus runs). Scribus writes into the job's folder and the
// PDF is copied to its place through AtomicFileWriter: a failed export never
// replaces an earlier file.
//
// A job that takes longer than its time limit (a base plus some seconds a
// page) ends the worker (SIGKILL to its process group, by its PID); the next
// export starts a new one. Shutdown (the host's end, and the end of the
// process) closes the worker's socket, waits a moment for it to end and
// kills it otherwise, and removes the job folder.
//
// Relative paths in the document (its pictures) are taken from the folder of
// slaPath, as Scribus does: the host writes its copy beside the document, or
// with absolute paths.
//
// Exports run one at a time (a mutex); any thread may call.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "host/sdk/PDFExportSettings.h"

struct ScribusExportRequest {
    std::string slaPath;         // the .sla to export (a copy the host wrote; Scribus may change it)
    std::string pdfPath;         // where the PDF goes
    std::vector<int32> pages;    // 1-based page numbers, in the order to export
    PDFExportSettings settings;  // the preset (host/sdk/PDFExportSettings.h)
};

class ScribusExporter {
public:
    // Where Scribus and the worker script are and how long they may take.
    struct Options {
        std::string program;  // empty: $QL_SCRIBUS, else "scribus" on the PATH
        std::string script;   // empty: scribus/export_worker.py beside the program or in the build tree
        std::chrono::milliseconds startLimit{std::chrono::seconds(120)};
        std::chrono::milliseconds jobLimit{std::chrono::seconds(60)};  // a job's base time
        std::chrono::milliseconds pageLimit{std::chrono::seconds(2)};  // and each page's
    };

    static ScribusExporter& Instance();
    ~ScribusExporter();
    ScribusExporter(const ScribusExporter&) = delete;
    ScribusExporter& operator=(const ScribusExporter&) = delete;

    // false with a reason the export alert can show
    bool Export(const ScribusExportRequest& request, std::string& reason, bool* noSpace = nullptr);
    void Shutdown();  // kills the worker; called at host shut-down

    // Replaces the options (tests, or a program's set-up); ends a running
    // worker so that the next export uses them.
    void Configure(const Options& options);
    // The worker's process id, or 0 when none runs.
    pid_t WorkerPid() const;

    // Why a request cannot be exported by Scribus before any worker runs
    // (no pages, spreads, a PDF standard or version Scribus does not make,
    // a resolution outside its range), or "".
    static std::string RefusalOf(const ScribusExportRequest& request);
    // The Scribus PDF version number for the settings (13 to 15, or 10 to
    // 12 for PDF/X-4, PDF/X-1a and PDF/X-3), or 0 when Scribus has none.
    static int ScribusPdfVersion(const PDFExportSettings& settings);

private:
    ScribusExporter() = default;

    bool StartWorker(std::string& reason);
    // Ends the worker: `graceful` gives it a moment to end by itself.
    void StopWorker(bool graceful = true);
    bool ReadLine(std::chrono::milliseconds limit, std::string& line, bool& timedOut);
    bool RunJob(const ScribusExportRequest& request, const std::string& tempPdf, std::string& reason);
    std::string WorkerLogTail() const;
    std::string ProgramPath(std::string& reason) const;
    std::string ScriptPath(std::string& reason) const;

    mutable std::mutex lock_;
    Options options_;
    pid_t pid_ = 0;
    int socket_ = -1;
    std::string jobFolder_;
    std::string readBuffer_;
    uint64_t jobCount_ = 0;
};
