#pragma once
// The one checked way to write a file: every file the host and its plug-ins
// write (PDF exports, document files, settings, job tickets, server replies,
// log files) goes through it.
//
// The content goes to a new temporary file in the target's folder
// (".NAME.saving-PID-N"); every write, flush, fsync and close is checked; at
// Commit the temporary file is renamed over the target and the folder is
// flushed. On any failure the temporary file is removed, an earlier file of
// that name stays as it was, and the failure is kept: which step failed, the
// operating system's error number and a text naming the file. A full disk
// (ENOSPC, or EDQUOT for a quota) is told apart by NoSpace(), so that the
// user can be told that the disk is full.
//
//   AtomicFileWriter out(path);
//   if (!out.Open() || !out.Write(text) || !out.Commit()) report(out.Error(), out.NoSpace());
//
// A writer that is destroyed without a successful Commit discards its
// temporary file. One writer belongs to one thread; writers on different
// threads are independent.
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

class AtomicFileWriter {
public:
    // The steps of a write, as failures name them.
    enum class Step { kNone, kCheck, kCreate, kWrite, kFlush, kClose, kRename, kFolderFlush };

    struct Options {
        // Permissions of a new file (the process's umask applies). A file
        // that is replaced keeps its own permissions unless privateFile.
        mode_t newFileMode = 0666;
        // The file is readable and writable by its owner only (0600),
        // whatever the umask and the earlier file's permissions.
        bool privateFile = false;
        // Flush the file and the folder to the disk. Off only for scratch
        // files that nothing keeps (a reply read once and removed).
        bool durable = true;
        // Refuse (Step::kCheck) when something other than a regular file is
        // at the path (a symbolic link, a FIFO, a folder): it is neither
        // followed nor replaced.
        bool onlyRegularFile = false;
    };

    explicit AtomicFileWriter(std::string target);
    AtomicFileWriter(std::string target, Options options);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Creates the temporary file. The target's folder must exist.
    bool Open();
    // Appends to the temporary file; false once any step has failed.
    bool Write(std::string_view data);
    bool Write(const void* data, size_t size);
    // Flushes, closes and renames the temporary file over the target.
    bool Commit();
    // Removes the temporary file (nothing when committed).
    void Discard();

    bool Failed() const { return failedStep_ != Step::kNone; }
    Step FailedStep() const { return failedStep_; }
    int ErrorNumber() const { return errorNumber_; }
    // The failure in one line: the step, the file and the reason.
    const std::string& Error() const { return error_; }
    bool NoSpace() const { return IsNoSpace(errorNumber_); }
    const std::string& Target() const { return target_; }

    // The whole file in one call; false with the failure in `error` (and
    // `noSpace` when given).
    static bool WriteFile(const std::string& path, std::string_view content, const Options& options,
                          std::string& error, bool* noSpace = nullptr);

    // ENOSPC or EDQUOT.
    static bool IsNoSpace(int errorNumber);
    // The start of the names of this writer's temporary files for `target`
    // (".NAME.saving-", NAME cut to leave room for "PID-N" within NAME_MAX
    // bytes), for a clean-up of files an interrupted process left behind.
    static std::string TemporaryPrefix(const std::string& target);
    // Removes the temporary files for `target` that writers of processes no
    // longer alive left behind (killed during a write): regular files named
    // ".NAME.saving-PID-N" whose PID names no running process. Files of this
    // process and of living ones stay. Answers how many were removed.
    static int RemoveLeftoversOfDeadProcesses(const std::string& target);

    // Test seam: the nth call (1 = the next) of `step`, counted across all
    // writers of the process, fails with `errorNumber` as if the operating
    // system had answered so. One failure is armed at a time; Disarm clears
    // it. Steps that can be failed: kCreate, kWrite, kFlush, kClose, kRename.
    static void FailNth(Step step, int nth, int errorNumber);
    static void Disarm();

private:
    bool Fail(Step step, int errorNumber);
    bool FlushBuffer();

    std::string target_;
    Options options_;
    std::string folder_;
    std::string temp_;
    int fd_ = -1;
    bool committed_ = false;
    std::vector<char> buffer_;
    Step failedStep_ = Step::kNone;
    int errorNumber_ = 0;
    std::string error_;
};
