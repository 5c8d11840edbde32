#pragma once
// File operations of the store: reading a file whole, replacing it
// atomically, and keeping a bad one aside. Errors come back as texts that
// name the file and the operating system's reason.
#include <string>
#include <string_view>

class QLStoreFileIO {
public:
    enum class ReadStatus { kRead, kMissing, kFailed };

    // Reads the whole file into `content`. kMissing when it does not exist;
    // kFailed with the reason in `error` when it exists but cannot be read.
    // A file that others may read is made readable by its owner only.
    static ReadStatus ReadFile(const std::string& path, std::string& content, std::string& error);

    // Replaces the file with `content` so that it holds either the old or the
    // new content at any moment: the content goes to a temporary file in the
    // same folder (mode 0600), is flushed to disk and renamed over the file,
    // and the folder is flushed. Missing folders are created with mode 0700.
    // On failure the old file is untouched, the temporary file is removed and
    // `error` names the step, the file and the reason.
    static bool WriteAtomically(const std::string& path, std::string_view content, std::string& error);

    // Renames the file to "<path>.corrupt-<local time>" (with "-2", "-3" ...
    // when that name is taken); answers the new path, or "" with `error`.
    static std::string MoveAside(const std::string& path, std::string& error);

    // Creates the folder and its missing parents with mode 0700.
    static bool CreateFolders(const std::string& folder, std::string& error);
};
