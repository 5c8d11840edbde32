#pragma once
// File operations of the store: reading a file whole, replacing it
// atomically, and keeping a bad one aside. Errors come back as texts that
// name the file and the operating system's reason.
#include <string>
#include <string_view>

class QLStoreFileIO {
public:
    enum class ReadStatus { kRead, kMissing, kFailed, kNotRegular };

    // Reads the whole file into `content`. kMissing when it does not exist;
    // kNotRegular (with the reason) when a symbolic link, FIFO, folder or
    // device is at the path: it is neither followed, opened for reading nor
    // changed; kFailed with the reason in `error` when it exists but cannot
    // be read. A regular file that others may read is made readable by its
    // owner only.
    static ReadStatus ReadFile(const std::string& path, std::string& content, std::string& error);

    // Replaces the file with `content` through AtomicFileWriter, so that it
    // holds either the old or the new content at any moment: a temporary
    // file in the same folder (mode 0600), every write checked, flushed to
    // disk, renamed over the file, the folder flushed. Missing folders are
    // created with mode 0700. Anything but a regular file at the path is
    // refused and left alone. On failure the old file is untouched, the
    // temporary file is removed and `error` names the step, the file and the
    // reason.
    static bool WriteAtomically(const std::string& path, std::string_view content, std::string& error);

    // Removes the temporary files that writes of `path` interrupted (the
    // process killed) left in its folder; answers how many. Call with the
    // file's lock held, so that no write in progress loses its file.
    static int RemoveLeftovers(const std::string& path);

    // Renames the file to "<path>.corrupt-<local time>" (with "-2", "-3" ...
    // when that name is taken); answers the new path, or "" with `error`.
    static std::string MoveAside(const std::string& path, std::string& error);

    // Creates the folder and its missing parents with mode 0700.
    static bool CreateFolders(const std::string& folder, std::string& error);
};
