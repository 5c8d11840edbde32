/*
 * Keeps the PDFs of failed or cancelled uploads on disk as entries, each a folder under Folder()
 * holding the PDF and a record file, and sends them again one at a time through the worker handed
 * in by SetUploads. UploadEnded is the hub: it removes or updates the entry whose upload ended, or
 * files a new entry from the staged upload values when the PDF lay outside the outbox, and then
 * starts the next queued retry. Retry and RetryAll put IDs into gQueue while an upload runs, and
 * StartEntry stages a QLUploadOrder and marks the entry in gActive, which Prune and Discard leave
 * alone. Add moves the PDF first and writes the record after it, undoing the move when the record
 * fails.
 */
#include "quillonui/outbox/QLOutbox.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>
#include <unordered_set>

#include "host/sdk/AtomicFileWriter.h"
#include "host/sdk/CAlert.h"
#include "host/sdk/IClockSource.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/common/QLPathUtils.h"
#include "quillonui/common/QLTextUtils.h"
#include "quillonui/net/QLUploadHandOff.h"
#include "quillonui/net/QLUploadOrder.h"
#include "quillonui/settings/QLSendTarget.h"
#include "quillonui/settings/QLServerSettings.h"
#include "quillonui/settings/QLWorkspace.h"

namespace fs = std::filesystem;

namespace {

// Starts with a dot, which IsSafeFileName refuses for a PDF, so a kept PDF can never take the
// record's name.
constexpr const char* kRecordName = ".entry";
// Appended to a damaged entry's folder name; the result is no longer eight hex digits, so IsId
// keeps it out of every listing.
constexpr const char* kDamagedSuffix = ".damaged";
// Matches the "%08x" form of a 32-bit value, e.g. 0x1a2b becomes "00001a2b".
constexpr size_t kIdLength = 8;
// The buffer size of the copy MoveFile makes across file systems, one MiB.
constexpr size_t kCopyChunk = 1 << 20;

// Empty until SetUploads: StartEntry then refuses to start, and UploadRunning does not ask the
// worker.
QLOutbox::Uploads gUploads;
QLOutbox::Limits gLimits;
// The IDs waiting for their retry, in order (main thread only).
std::deque<std::string> gQueue;
// The entry whose upload runs, "" for none (main thread only).
std::string gActive;

// Accepts only the exact form MakeEntryFolder produces, so upper-case names, "ID.damaged" folders
// and path pieces such as ".." never count as entries.
bool IsId(std::string_view name) {
    return name.size() == kIdLength &&
           std::all_of(name.begin(), name.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

void Warn(const std::string& text) { CAlert::WarningAlert(QLTextUtils::Literal(PMString(text.c_str()))); }

std::string EntryFolder(const std::string& id) { return QLOutbox::Folder() + "/" + id; }

// The record file's text, or nothing when it cannot be read or is larger
// than a record can be (read no further than that).
std::optional<std::string> ReadRecordFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "the record cannot be read";
        return std::nullopt;
    }
    // One byte more than a record may hold, so an oversized file is read only that far and then
    // fails Parse's size check instead of being loaded whole.
    std::string text(QLOutboxRecord::kMaxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A short file sets eof and fail but not bad, so only bad() below counts as a read error;
    // gcount trims the buffer to what was read.
    text.resize(static_cast<size_t>(in.gcount()));
    if (in.bad()) {
        error = "the record cannot be read";
        return std::nullopt;
    }
    return text;
}

bool WriteRecord(const std::string& id, const QLOutboxRecord& record, std::string& error) {
    // Format strips any password from the address again, so the file written never carries one in
    // its address.
    return AtomicFileWriter::WriteFile(EntryFolder(id) + "/" + kRecordName, record.Format(), {}, error);
}

// Moves `from` to `to`: a rename, or across file systems a checked copy and
// the removal of the original.
bool MoveFile(const std::string& from, const std::string& to, std::string& error) {
    // A rename is tried first; only EXDEV (another file system) falls through to the copy, and any
    // other error is reported with its system message.
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    if (errno != EXDEV) {
        error = "the file could not be moved: " + std::error_code(errno, std::generic_category()).message();
        return false;
    }
    std::ifstream in(from, std::ios::binary);
    AtomicFileWriter out(to);
    if (!in || !out.Open()) {
        error = in ? out.Error() : "the file could not be read";
        return false;
    }
    std::vector<char> chunk(kCopyChunk);
    // The last read is short and ends the loop, but its gcount bytes are still written; a failed
    // write breaks out before eof is reached.
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        if (in.gcount() > 0 && !out.Write(chunk.data(), static_cast<size_t>(in.gcount()))) break;
    }
    // eof must have been reached, so a loop left by a failed write counts as a failure; out.Failed
    // then tells a write error from a read error.
    if (in.bad() || !in.eof() || !out.Commit()) {
        error = out.Failed() ? out.Error() : "the file could not be read";
        return false;
    }
    // The original is removed only once the copy is committed, so a failed copy leaves it where it
    // was.
    std::remove(from.c_str());
    return true;
}

void RemoveEntryFolder(const std::string& id) {
    // The error_code overload keeps a missing folder or a failed removal from throwing.
    std::error_code ec;
    fs::remove_all(EntryFolder(id), ec);
}

// A new entry folder under a fresh ID; "" when none could be made.
std::string MakeEntryFolder() {
    const std::string folder = QLOutbox::Folder();
    if (folder.empty()) return {};
    std::error_code ec;
    // Makes the outbox folder on first use; a folder that already exists is not an error.
    fs::create_directories(folder, ec);
    std::random_device device;
    std::uniform_int_distribution<uint32_t> digits;
    // Up to 16 random IDs are tried: EEXIST means the ID is taken and another is drawn, while any
    // other mkdir error gives up with "".
    for (int attempt = 0; attempt < 16; ++attempt) {
        char id[kIdLength + 1];
        std::snprintf(id, sizeof id, "%08x", digits(device));
        // mkdir fails on an ID in use, also one another process just took.
        if (::mkdir((folder + "/" + id).c_str(), 0700) == 0) return id;
        if (errno != EEXIST) return {};
    }
    return {};
}

// 0 for a missing or unreadable file as well as an empty one, which is why StartEntry checks
// existence separately.
uint64_t FileBytes(const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return ec ? 0 : static_cast<uint64_t>(size);
}

// E.g. "/tmp/a/report.pdf" gives "report.pdf"; a path without "/" is returned whole.
std::string BaseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The entry an upload's PDF belongs to, "" when it is not in the outbox.
std::string EntryOfFile(const std::string& path) {
    const std::string folder = QLOutbox::Folder();
    // E.g. with Folder() "/u/Q/outbox", "/u/Q/outbox/00ab12cd/x.pdf" gives rest "00ab12cd/x.pdf"
    // and ID "00ab12cd"; a file in an "ID.damaged" folder fails IsId and gives "".
    if (folder.empty() || path.size() <= folder.size() + 1 || path.compare(0, folder.size() + 1, folder + "/") != 0)
        return {};
    const std::string rest = path.substr(folder.size() + 1);
    const std::string id = rest.substr(0, rest.find('/'));
    return IsId(id) ? id : std::string();
}

// The record of the last upload, from the upload inputs still held.
QLOutboxRecord RecordOfLastUpload(const QLUploadOutcome& outcome) {
    QLOutboxRecord record;
    // The outcome's own target wins; the staged target is only the fallback when the outcome
    // carries none.
    record.target = outcome.target.empty() ? QLUploadHandOff::Target() : outcome.target;
    record.reason = outcome.reason;
    if (record.target == QLSendTarget::kFTP) {
        const auto ftp = QLUploadHandOff::Ftp();
        // For FTP the address is the URL of the staged FTP details when they are complete, else
        // the staged address; project, status and pages stay empty.
        record.address = ftp ? ftp->url : QLUploadHandOff::Address();
    } else {
        record.address = QLUploadHandOff::Address();
        if (const auto http = QLUploadHandOff::Http()) {
            record.projectID = http->projectID;
            record.statusID = http->statusID;
            record.pages = http->pageNumbers;
        }
    }
    record.address = QLOutboxRecord::AddressWithoutPassword(record.address);
    return record;
}

// Writes the upload inputs for an entry with the settings of now and starts
// its upload; false with the reason in `message`.
bool StartEntry(const QLOutbox::Entry& entry, std::string& message) {
    const QLOutboxRecord& r = entry.record;
    const bool ftp = r.target == QLSendTarget::kFTP;
    if (!ftp && r.target != QLSendTarget::kQuillon) {
        message = "the outbox entry " + entry.id + " has no upload target";
        return false;
    }
    // pdfBytes is 0 for an empty PDF too, so existence is checked before the PDF is called
    // missing.
    if (entry.pdfBytes == 0 && !fs::exists(entry.pdfPath)) {
        message = "the PDF of the outbox entry " + entry.id + " is missing";
        return false;
    }
    if (!gUploads.start) {
        message = "no upload can start";
        return false;
    }
    // The settings of now are read, so a retry picks up a changed login, proxy or FTP mode.
    InterfacePtr<IQLSettings> s = QLWorkspace::QuerySettings();
    if (!s) {
        message = "there are no settings";
        return false;
    }
    QLUploadOrder order;
    if (ftp) {
        order = QLUploadOrder::ToFTP(*s, r.address, entry.pdfPath);
        // A partial file an earlier attempt left on the server is continued.
        order.resume = true;
    } else {
        // Checked before the order is built: a Quillon upload without a user name is refused here
        // instead of being started.
        if (s->GetUserName().IsEmpty()) {
            message = "the settings hold no user name for the Quillon server";
            return false;
        }
        order = QLUploadOrder::ToQuillon(QLServerSettings::Read(*s), entry.pdfPath, r.projectID, r.statusID, r.pages);
        // The address the entry was sent to, not the settings' of now.
        order.server.serverURL = QLTextUtils::Literal(r.address);
    }
    // Stage must come before start, because the worker reads the staged values once its thread
    // runs.
    QLUploadHandOff::Stage(order);
    if (!gUploads.start(ftp)) {
        message = "the upload of the outbox entry " + entry.id + " did not start";
        return false;
    }
    // Set only after a successful start, so a refused start leaves no entry marked as uploading.
    gActive = entry.id;
    return true;
}

// Starts the first queued entry that can start; the others that cannot are
// dropped from the queue with a warning. Nothing while an upload runs.
void StartNextQueued() {
    // Each popped ID that cannot start is dropped with a warning and the next one is tried; the
    // loop ends at the first start or as soon as an upload runs.
    while (!gQueue.empty() && !QLOutbox::UploadRunning()) {
        const std::string id = gQueue.front();
        gQueue.pop_front();
        const std::optional<QLOutbox::Entry> entry = QLOutbox::Find(id);
        if (!entry) continue;  // discarded or pruned meanwhile
        std::string message;
        if (StartEntry(*entry, message)) return;
        Warn("The failed send could not be retried: " + message + ".");
    }
}

}  // namespace

void QLOutbox::SetUploads(Uploads uploads) { gUploads = std::move(uploads); }

void QLOutbox::SetLimits(const Limits& limits) { gLimits = limits; }

QLOutbox::Limits QLOutbox::GetLimits() { return gLimits; }

// E.g. a plug-in folder "/u/Q" gives "/u/Q/outbox", with no trailing slash, which EntryOfFile
// relies on.
std::string QLOutbox::Folder() {
    const PMString folder = QLPathUtils::GetQuillonFolderPath();
    return folder.IsEmpty() ? std::string() : folder.GetUTF8String() + "/outbox";
}

// An upload counts until its end has been reported (g_UploadEnded): a retry
// started in between would clear the outcome it has not yet handed on.
bool QLOutbox::UploadRunning() {
    // Also true while g_sendToAllowed is false; a worker handed in without a `running` callback
    // counts as idle.
    return (gUploads.running && gUploads.running()) || !g_sendToAllowed.load() || g_UploadEnded.load();
}

std::optional<QLOutbox::Entry> QLOutbox::Find(const std::string& id) {
    const std::string outbox = Folder();
    if (outbox.empty()) return std::nullopt;
    return FindIn(outbox, id);
}

std::optional<QLOutbox::Entry> QLOutbox::FindIn(const std::string& outbox, const std::string& id) {
    // The ID is checked before it is joined into a path, so no caller text can reach outside the
    // outbox.
    if (!IsId(id)) return std::nullopt;
    const std::string folder = outbox + "/" + id;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return std::nullopt;
    std::string error;
    std::optional<std::string> text = ReadRecordFile(folder + "/" + kRecordName, error);
    std::optional<QLOutboxRecord> record;
    if (text) record = QLOutboxRecord::Parse(*text, error);
    // A missing, unreadable, oversized or unparsable record all lead here, with `error` naming
    // which.
    if (!record) {
        // Set aside, never read again as an entry; kept for a look by hand.
        const std::string aside = folder + kDamagedSuffix;
        // An earlier aside of the same ID is removed first so the rename can take its name; both
        // calls report errors through ec instead of throwing.
        fs::remove_all(aside, ec);
        fs::rename(folder, aside, ec);
        Warn("The outbox entry " + id + " could not be read (" + error + ") and was set aside as " +
             BaseName(aside) + ".");
        return std::nullopt;
    }
    Entry entry;
    entry.id = id;
    // fileName passed IsSafeFileName in Parse, so this path stays inside the entry's folder.
    entry.pdfPath = folder + "/" + record->fileName;
    entry.pdfBytes = FileBytes(entry.pdfPath);
    entry.record = std::move(*record);
    return entry;
}

std::vector<QLOutbox::Entry> QLOutbox::List() {
    std::vector<Entry> entries;
    const std::string folder = Folder();
    if (folder.empty()) return entries;
    std::error_code ec;
    std::vector<std::string> ids;
    // The iteration stops at the first error; directory order is unspecified, which is why the
    // entries are sorted below.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (IsId(name) && it->is_directory(ec)) ids.push_back(name);
    }
    for (const std::string& id : ids)
        if (std::optional<Entry> entry = FindIn(folder, id)) entries.push_back(std::move(*entry));
    // Oldest failedAt first; IDs are unique, so equal times still get a fixed order, e.g. "0a..."
    // before "1b...".
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.record.failedAt != b.record.failedAt ? a.record.failedAt < b.record.failedAt : a.id < b.id;
    });
    return entries;
}

// Only names are checked, not whether they are folders or hold a readable record, so this is
// cheaper than List and can count an entry List would set aside.
bool QLOutbox::HasEntries() {
    const std::string folder = Folder();
    if (folder.empty()) return false;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (IsId(it->path().filename().string())) return true;
    return false;
}

std::optional<std::string> QLOutbox::Add(const QLOutboxRecord& record, const std::string& pdfPath) {
    QLOutboxRecord kept = record;
    // The name is set and checked before any folder is made, so a refused name leaves nothing
    // behind.
    kept.fileName = BaseName(pdfPath);
    kept.address = QLOutboxRecord::AddressWithoutPassword(record.address);
    if (!QLOutboxRecord::IsSafeFileName(kept.fileName)) {
        Warn("The PDF " + pdfPath + " could not be kept in the outbox: its name is not a plain file name.");
        return std::nullopt;
    }
    const std::string id = MakeEntryFolder();
    if (id.empty()) {
        Warn("The PDF " + pdfPath + " could not be kept in the outbox: its folder could not be made.");
        return std::nullopt;
    }
    const std::string moved = EntryFolder(id) + "/" + kept.fileName;
    std::string error;
    // Order matters: the PDF is moved before the record is written, so a record is only ever
    // written after its PDF is in the folder.
    if (!MoveFile(pdfPath, moved, error)) {
        RemoveEntryFolder(id);
        Warn("The PDF " + pdfPath + " could not be kept in the outbox: " + error);
        return std::nullopt;
    }
    if (!WriteRecord(id, kept, error)) {
        // On a record failure the PDF is moved back; if that fails too, the folder keeps the PDF
        // without a record, and a later Find or List sets it aside as damaged.
        std::string notBack;
        if (!MoveFile(moved, pdfPath, notBack)) {
            // The entry's folder holds the only copy: it stays, and the
            // warning says where.
            Warn("The PDF " + pdfPath + " could not be kept in the outbox (" + error + ") and stays at " + moved +
                 ": " + notBack);
            return std::nullopt;
        }
        RemoveEntryFolder(id);
        Warn("The PDF " + pdfPath + " could not be kept in the outbox: " + error);
        return std::nullopt;
    }
    // Runs after each addition, so the new entry counts toward the limits at once.
    Prune();
    return id;
}

void QLOutbox::UploadEnded(const QLUploadOutcome& outcome) {
    // An empty ID means the uploaded PDF lies outside the outbox.
    const std::string id = EntryOfFile(outcome.file);
    if (!id.empty()) {
        // Here gActive is cleared only when it names this entry.
        if (gActive == id) gActive.clear();
        if (outcome.kind == QLUploadOutcome::kSent) {
            RemoveEntryFolder(id);
        } else if (std::optional<Entry> entry = Find(id)) {
            // Only the reason changes; failedAt stays, so the entry keeps its place in List's
            // order.
            entry->record.reason = outcome.reason;
            std::string error;
            if (!WriteRecord(id, entry->record, error)) Warn("The outbox entry " + id + " was not updated: " + error);
        }
    } else {
        gActive.clear();
        // A new entry is made only for a failed or cancelled upload to Quillon or FTP whose PDF
        // still exists as a regular file; Add then moves that file into the outbox.
        const bool uploadTarget = outcome.target == QLSendTarget::kQuillon || outcome.target == QLSendTarget::kFTP;
        std::error_code ec;
        if (outcome.kind != QLUploadOutcome::kSent && uploadTarget && !outcome.file.empty() &&
            fs::is_regular_file(outcome.file, ec)) {
            QLOutboxRecord record = RecordOfLastUpload(outcome);
            // The failure time is taken now, when the end is reported.
            record.failedAt = HostLocalMilliseconds();
            Add(record, outcome.file);
        }
    }
    // Runs after every reported end, so queued retries go out one after another.
    StartNextQueued();
}

QLOutbox::RetryAnswer QLOutbox::Retry(const std::string& id, std::string& message) {
    const std::optional<Entry> entry = Find(id);
    if (!entry) {
        message = "no outbox entry has the ID " + id;
        return RetryAnswer::kUnknown;
    }
    if (UploadRunning()) {
        // An ID already queued or already uploading is not added twice; the answer is kQueued
        // either way.
        if (gActive != id && std::find(gQueue.begin(), gQueue.end(), id) == gQueue.end()) gQueue.push_back(id);
        return RetryAnswer::kQueued;
    }
    return StartEntry(*entry, message) ? RetryAnswer::kStarted : RetryAnswer::kNotStarted;
}

void QLOutbox::RetryAll() {
    // Seeding the set with the queue and gActive keeps an entry from being queued twice; an empty
    // gActive matches no ID.
    std::unordered_set<std::string> queued(gQueue.begin(), gQueue.end());
    queued.insert(gActive);
    for (const Entry& entry : List())
        if (queued.insert(entry.id).second) gQueue.push_back(entry.id);
    StartNextQueued();
}

bool QLOutbox::Discard(const std::string& id) {
    // The entry being uploaded cannot be discarded, and the ID check keeps the removal inside the
    // outbox.
    if (!IsId(id) || id == gActive || Folder().empty()) return false;
    std::error_code ec;
    if (!fs::is_directory(EntryFolder(id), ec)) return false;
    RemoveEntryFolder(id);
    // Also dropped from the queue, so StartNextQueued does not look it up again.
    gQueue.erase(std::remove(gQueue.begin(), gQueue.end(), id), gQueue.end());
    return true;
}

void QLOutbox::Prune() {
    std::vector<Entry> entries = List();
    const int64 now = HostLocalMilliseconds();
    int old = 0;
    int overSize = 0;
    std::vector<Entry> kept;
    for (Entry& entry : entries) {
        // E.g. with a 30-day limit an entry that failed 31 days ago is removed, while the active
        // entry is kept at any age.
        if (entry.id != gActive && now - entry.record.failedAt > gLimits.maxAgeMs) {
            RemoveEntryFolder(entry.id);
            ++old;
        } else {
            kept.push_back(std::move(entry));
        }
    }
    uint64_t total = 0;
    for (const Entry& entry : kept) total += entry.pdfBytes;
    // E.g. a 2 GiB limit and kept PDFs of 1.5, 1.0 and 0.8 GiB, oldest first: 3.3 GiB is over, the
    // first goes, 1.8 GiB is within and the loop stops.
    for (const Entry& entry : kept) {  // oldest first
        if (total <= gLimits.maxTotalBytes) break;
        // The active entry is skipped but its bytes stay in the total, so newer entries may be
        // removed in its place.
        if (entry.id == gActive) continue;
        RemoveEntryFolder(entry.id);
        total -= entry.pdfBytes;
        ++overSize;
    }
    if (old == 0 && overSize == 0) return;
    std::string text;
    // E.g. 1 gives "1 failed send was" and 3 gives "3 failed sends were".
    const auto sends = [](int n) { return std::to_string(n) + (n == 1 ? " failed send was" : " failed sends were"); };
    if (old > 0) text = sends(old) + " removed from the outbox: older than 30 days.";
    if (overSize > 0) {
        if (!text.empty()) text += "\n";
        text += sends(overSize) + " removed from the outbox: it held more than 2 GB (oldest first).";
    }
    // At most one alert per call, with one line per reason.
    CAlert::InformationAlert(QLTextUtils::Literal(PMString(text.c_str())));
}

// Brings back what a fresh process has: an empty queue, no active entry, no worker and the default
// limits.
void QLOutbox::ResetForTests() {
    gQueue.clear();
    gActive.clear();
    gUploads = Uploads();
    gLimits = Limits();
}
