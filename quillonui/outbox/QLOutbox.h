#pragma once
// The outbox: the PDFs of background uploads that failed or were cancelled,
// kept with what is needed to send them again, in the plug-in folder's
// "outbox" subfolder. Each entry is a folder named by its ID (eight
// lowercase hexadecimal digits, made once, never reused while the entry
// lives) holding the PDF under the name it is sent under and its record
// (".entry", QLOutboxRecord). Entries stay across restarts until they are
// sent, discarded or pruned (older than 30 days, or beyond 2 GB in total,
// oldest first).
//
// Main thread only. A retry runs on the plug-in's single upload worker,
// which the plug-in hands in (SetUploads): while an upload runs a retry is
// queued and started when the running upload has ended (UploadEnded).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/sdk/HostTypes.h"
#include "quillonui/common/QLUploadOutcome.h"
#include "quillonui/outbox/QLRetryAnswer.h"
#include "quillonui/outbox/QLOutboxRecord.h"

class QLOutbox {
public:
    QLOutbox() = delete;

    struct Entry {
        std::string id;
        QLOutboxRecord record;
        std::string pdfPath;     // the PDF in the entry's folder
        uint64_t pdfBytes = 0;   // 0 when the PDF is missing
    };

    // The upload worker, as the plug-in hands it in: whether an upload runs,
    // and the start of an upload of the upload inputs (HTTP or FTP resume);
    // false when it did not start.
    struct Uploads {
        std::function<bool()> running;
        std::function<bool(bool ftp)> start;
    };
    static void SetUploads(Uploads uploads);

    struct Limits {
        int64 maxAgeMs = int64{30} * 24 * 60 * 60 * 1000;
        uint64_t maxTotalBytes = uint64_t{2} << 30;
    };
    // Test seam: the pruning limits (the defaults when never set).
    static void SetLimits(const Limits& limits);
    static Limits GetLimits();

    // The outbox folder, "" when the user has no plug-in folder.
    static std::string Folder();
    // The entries, oldest failure first. A record that cannot be read is set
    // aside (its folder renamed to "ID.damaged") with one warning.
    static std::vector<Entry> List();
    static std::optional<Entry> Find(const std::string& id);
    // The same in the outbox folder `outbox` (Folder()), looked up once by
    // a caller that reads many entries.
    static std::optional<Entry> FindIn(const std::string& outbox, const std::string& id);
    static bool HasEntries();
    // True while an upload runs on the worker.
    static bool UploadRunning();

    // A background upload ended (called once per upload on the main thread
    // after its outcome is final). The failure or cancel of an upload whose
    // PDF is not in the outbox keeps the PDF with a record made from the
    // upload inputs still held in the process-wide values; an upload of an
    // entry removes the entry when sent and updates its reason otherwise.
    // The next queued retry then starts.
    static void UploadEnded(const QLUploadOutcome& outcome);

    // Keeps `pdfPath` (moved into the entry's folder) with `record` (its
    // fileName is set to the PDF's name). Answers the new ID, or nothing with
    // a warning when the PDF could not be kept (it stays where it was).
    static std::optional<std::string> Add(const QLOutboxRecord& record, const std::string& pdfPath);

    using RetryAnswer = QLRetryAnswer;
    // Sends an entry again with the settings of now (the login, the proxy,
    // the FTP login and modes); an FTP entry resumes a partial file on the
    // server. While an upload runs the entry is queued. `message` says why
    // for kUnknown and kNotStarted.
    static RetryAnswer Retry(const std::string& id, std::string& message);
    // Queues every entry, oldest first, and starts the first; one after
    // another as each upload ends. Shows an alert when none could start.
    static void RetryAll();
    // Removes an entry and its PDF; false for an unknown ID or the entry
    // being uploaded.
    static bool Discard(const std::string& id);

    // Removes the entries older than the age limit, then the oldest while
    // the total of the PDFs passes the size limit, with one information
    // alert naming how many and why. Never the entry being uploaded.
    static void Prune();

    // Test seam: forgets the queue, the entry being uploaded, the upload
    // worker handed in and the limits set.
    static void ResetForTests();
};
