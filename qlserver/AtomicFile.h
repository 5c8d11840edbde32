#pragma once
// Writing a file so that readers and a crash see either the old or the new
// content: a temporary file beside it, flushed to disk, renamed over it, and
// the folder flushed so that the rename itself is kept.
#include <filesystem>
#include <string>
#include <string_view>

namespace qlserver {

class AtomicFile {
public:
    static bool Write(const std::filesystem::path& file, std::string_view content, std::string& error);

    // Flushes a file's data (by path) to disk.
    static bool SyncFile(const std::filesystem::path& file, std::string& error);

    // Flushes a folder's entries (names created, renamed, removed) to disk.
    static bool SyncFolder(const std::filesystem::path& folder, std::string& error);
};

}  // namespace qlserver
