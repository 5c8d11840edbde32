#pragma once
// Receives one upload's multipart body as it streams in: the part named
// "file" goes straight into a temporary file (never into memory), other parts
// are read and dropped. Keep() moves the finished file to its place under its
// sent name; a receiver that is not kept removes its temporary file, so a
// broken upload leaves nothing behind.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace httplib {
struct MultipartFormData;
}

namespace qlserver {

class UploadReceiver {
public:
    enum class Problem { None, NoFilePart, NoFileName, BadFileName, SecondFilePart, TooLarge, Cut, WriteFailed };

    // Temporary files go into `tempFolder`. Reading stops (false from OnData)
    // once more than `maxBytes` of part data arrived, or, with `cutAfter`, once
    // the file's part has more than that many bytes.
    UploadReceiver(std::filesystem::path tempFolder, std::uint64_t maxBytes, std::optional<std::uint64_t> cutAfter);
    ~UploadReceiver();
    UploadReceiver(const UploadReceiver&) = delete;
    UploadReceiver& operator=(const UploadReceiver&) = delete;

    // Reader callbacks; false stops reading the body.
    bool OnPart(const httplib::MultipartFormData& part);
    bool OnData(const char* data, std::size_t length);

    // What went wrong, with NoFilePart once the whole body was read without a
    // "file" part.
    Problem Finish();
    std::string Describe() const;

    const std::string& FileName() const { return fileName_; }
    std::uint64_t FileBytes() const { return fileBytes_; }

    // Flushes the file to disk and renames it to `folder`/FileName(), creating
    // the folder when needed. An existing file of that name is replaced.
    bool Keep(const std::filesystem::path& folder, std::string& error);

    // The name under which a sent file name is stored: its last path component
    // (after any "/" or "\"). Nothing for a name that is empty, "." or "..",
    // longer than 255 bytes, not UTF-8, or holding control characters.
    static std::optional<std::string> SafeFileName(std::string_view sent);

private:
    void Discard();

    std::filesystem::path tempFolder_;
    std::uint64_t maxBytes_;
    std::optional<std::uint64_t> cutAfter_;
    Problem problem_ = Problem::None;
    bool sawFilePart_ = false;
    bool inFilePart_ = false;
    int fd_ = -1;
    std::filesystem::path tempPath_;
    std::string fileName_;
    std::uint64_t receivedBytes_ = 0;
    std::uint64_t fileBytes_ = 0;
};

}  // namespace qlserver
