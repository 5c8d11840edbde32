/*
 * Receives a multipart upload and streams its single "file" part into a temp file in tempFolder_.
 * OnPart runs for each part header and OnData for each chunk of content, while problem_ records
 * what went wrong. The byte limit and the optional cut fault stop reading early. After reading,
 * Finish gives the outcome and Describe its message. On success, Keep renames the temp file into
 * the target folder. Discard, also run by the destructor, removes whatever was not kept.
 */
#include "qlserver/UploadReceiver.h"

#include <fcntl.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "qlserver/AtomicFile.h"
#include "qlserver/Markup.h"

namespace qlserver {

UploadReceiver::UploadReceiver(std::filesystem::path tempFolder, std::uint64_t maxBytes,
                               std::optional<std::uint64_t> cutAfter)
    : tempFolder_(std::move(tempFolder)), maxBytes_(maxBytes), cutAfter_(cutAfter) {}

UploadReceiver::~UploadReceiver() { Discard(); }

// It can be called again, since it resets fd_ and tempPath_; an upload that is not kept leaves no
// .part file.
void UploadReceiver::Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
    tempPath_.clear();
    inFilePart_ = false;
}

std::optional<std::string> UploadReceiver::SafeFileName(std::string_view sent) {
    // Only the part after the last "/" or "\" is kept: "C:\docs\a.txt" becomes "a.txt", while
    // "dir/" leaves an empty name, which is refused.
    const std::size_t slash = sent.find_last_of("/\\");
    const std::string_view name = slash == std::string_view::npos ? sent : sent.substr(slash + 1);
    if (name.empty() || name == "." || name == ".." || name.size() > 255 || !Markup::IsWritable(name))
        return std::nullopt;
    // Bytes below 0x20 are refused on top of the Markup::IsWritable check.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
    return std::string(name);
}

bool UploadReceiver::OnPart(const httplib::MultipartFormData& part) {
    // Each new part header ends any file part in progress, so later parts' data is counted but not
    // written.
    inFilePart_ = false;
    if (part.name != "file") return true;
    // A second "file" part throws away the first one's temp file, and its own data is not stored
    // either.
    if (sawFilePart_) {
        problem_ = Problem::SecondFilePart;
        Discard();
        return true;
    }
    sawFilePart_ = true;
    if (part.filename.empty()) {
        problem_ = Problem::NoFileName;
        return true;
    }
    const auto name = SafeFileName(part.filename);
    if (!name) {
        problem_ = Problem::BadFileName;
        return true;
    }
    fileName_ = *name;
    // The process ID and a process-wide counter give each upload its own name; O_EXCL makes open
    // fail rather than reuse an existing file.
    static std::atomic<unsigned> counter{0};
    tempPath_ = tempFolder_ / ("upload-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".part");
    fd_ = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        tempPath_.clear();
        problem_ = Problem::WriteFailed;
        return true;
    }
    inFilePart_ = true;
    return true;
}

bool UploadReceiver::OnData(const char* data, std::size_t length) {
    // The limit counts the bytes of every part, not only the file; returning false stops reading
    // the request.
    receivedBytes_ += length;
    if (receivedBytes_ > maxBytes_) {
        problem_ = Problem::TooLarge;
        Discard();
        return false;
    }
    if (!inFilePart_) return true;
    // With cutAfter 1000 and 900 bytes written, a 200-byte chunk makes 1100 and cuts; a chunk
    // ending exactly at 1000 is still written.
    if (cutAfter_ && fileBytes_ + length > *cutAfter_) {
        // The bytes up to the cut were read; none of them is kept.
        fileBytes_ = *cutAfter_;
        problem_ = Problem::Cut;
        Discard();
        return false;
    }
    fileBytes_ += length;
    while (length > 0) {
        const ssize_t n = ::write(fd_, data, length);
        // Interrupted writes are retried, and short writes continue from where they stopped.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Reading goes on so that the client gets the answer.
            problem_ = Problem::WriteFailed;
            Discard();
            return true;
        }
        data += n;
        length -= static_cast<std::size_t>(n);
    }
    return true;
}

UploadReceiver::Problem UploadReceiver::Finish() {
    // A problem found earlier, such as TooLarge, is kept rather than NoFilePart.
    if (problem_ == Problem::None && !sawFilePart_) problem_ = Problem::NoFilePart;
    return problem_;
}

std::string UploadReceiver::Describe() const {
    switch (problem_) {
        case Problem::None:
            return "stored";
        case Problem::NoFilePart:
            return "The upload has no part named \"file\".";
        case Problem::NoFileName:
            return "The \"file\" part has no file name.";
        case Problem::BadFileName:
            return "The file name is not allowed.";
        case Problem::SecondFilePart:
            return "The upload has more than one part named \"file\".";
        case Problem::TooLarge:
            return "The upload is larger than " + std::to_string(maxBytes_) + " bytes.";
        case Problem::Cut:
            return "The upload was cut off.";
        case Problem::WriteFailed:
            return "The server could not store the file.";
    }
    return {};
}

bool UploadReceiver::Keep(const std::filesystem::path& folder, std::string& error) {
    // No descriptor remains after any problem that ran Discard, or when the file part was never
    // opened.
    if (fd_ < 0) {
        error = "no file to keep";
        return false;
    }
    // Both fsync and close run before either result is checked, so the descriptor is never left
    // open.
    const bool synced = ::fsync(fd_) == 0;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!synced || !closed) {
        error = "cannot flush " + tempPath_.string() + ": " + std::strerror(errno);
        Discard();
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const auto target = folder / fileName_;
    // rename replaces a file of the same name already in the folder.
    if (ec || ::rename(tempPath_.c_str(), target.c_str()) != 0) {
        error = "cannot store " + target.string() + ": " + (ec ? ec.message() : std::strerror(errno));
        Discard();
        return false;
    }
    // Cleared so that the destructor does not unlink the stored file; a false result from here on
    // still leaves the file in place.
    tempPath_.clear();
    // The parent folder is synced only if syncing the folder succeeded.
    return AtomicFile::SyncFolder(folder, error) && AtomicFile::SyncFolder(folder.parent_path(), error);
}

}  // namespace qlserver
