#pragma once
// Reading and writing document files. Errors come back as texts that name the
// file and the operating system's reason.
#include <string>
#include <string_view>

class DocumentFileIO {
public:
    // The largest document file read (256 MiB).
    static constexpr size_t kMaxFileSize = 256u << 20;

    // Reads the whole file; false with the reason in `error` when it is
    // missing, a folder, larger than kMaxFileSize or cannot be read.
    static bool ReadFile(const std::string& path, std::string& content, std::string& error);

    // Replaces the file with `content` so that it holds either the old or the
    // new content at any moment: the content goes to a new file beside it,
    // is flushed to disk and renamed over it. A file that existed keeps its
    // permissions; a new one gets the usual ones (0666 less the umask). The
    // folder must exist. On failure the old file is untouched and the
    // temporary file removed; `noSpace` (when given) tells a full disk.
    // Written through AtomicFileWriter.
    //
    // Both remove first the temporary files that saves of this document in
    // processes no longer alive left behind
    // (AtomicFileWriter::RemoveLeftoversOfDeadProcesses).
    static bool WriteAtomically(const std::string& path, std::string_view content, std::string& error,
                                bool* noSpace = nullptr);
};
