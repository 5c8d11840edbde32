#include "quillonui/net/QLFtpUpload.h"

#include <curl/curl.h>
#include <sys/stat.h>

#include <charconv>
#include <string_view>
#include <utility>

#include "quillonui/common/QLGlobals.h"
#include "quillonui/net/QLUploadProgress.h"
#include "quillonui/net/QLUploadStop.h"

namespace {

// FTP upload progress and bytes; `userData` is the remote size, the part of
// the file that was already on the server, so that a resumed upload continues
// from its earlier share and counts that part as done. Aborts the transfer when the upload is asked to stop.
int FTPProgress(void* userData, curl_off_t, curl_off_t, curl_off_t ulTotal, curl_off_t ulNow) {
    const int64 remote = *static_cast<const int64*>(userData);
    if (ulTotal != 0) {
        const int64 done = QLUploadProgress::AddSaturated(ulNow, remote);
        const int64 total = QLUploadProgress::AddSaturated(ulTotal, remote);
        if (const auto percent = QLUploadProgress::Percent(done, total)) g_UploadPercent.store(*percent);
        g_UploadBytesTotal.store(total);
        g_UploadBytesDone.store(done);
    }
    return QLUploadStop::ProgressAnswer();
}

// The probe's progress: only whether the upload is asked to stop, so that a
// server that does not answer the probe cannot hold a stop up.
int ProbeProgress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) { return QLUploadStop::ProgressAnswer(); }

// Reads the next block of the local file.
size_t ReadLocalFile(char* buffer, size_t size, size_t count, void* userData) {
    auto* file = static_cast<std::FILE*>(userData);
    const size_t read = std::fread(buffer, 1, size * count, file);
    if (read == 0 && std::ferror(file)) return CURL_READFUNC_ABORT;
    return read;
}

// Takes the remote file's size from the "Content-Length: N" line that the
// probe reports; `userData` is the remote size. Other lines are ignored, and
// so is a number that is missing, malformed or out of range.
size_t ReadSizeHeader(char* buffer, size_t size, size_t count, void* userData) {
    const size_t length = size * count;
    constexpr std::string_view kName = "content-length:";
    const std::string_view line(buffer, length);
    if (line.size() > kName.size()) {
        bool nameMatches = true;
        for (size_t i = 0; i < kName.size() && nameMatches; ++i) {
            char c = line[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            nameMatches = c == kName[i];
        }
        if (nameMatches) {
            std::string_view value = line.substr(kName.size());
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
            int64 number = 0;
            if (!value.empty() && value.front() >= '0' && value.front() <= '9') {
                const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
                const std::string_view rest(end, static_cast<size_t>(value.data() + value.size() - end));
                if (error == std::errc() && rest.find_first_not_of(" \t\r\n") == std::string_view::npos)
                    *static_cast<int64*>(userData) = number;
            }
        }
    }
    return length;
}

// Accepts and drops the probe's data.
size_t DiscardData(char*, size_t size, size_t count, void*) { return size * count; }

// The size of a regular file, or nothing.
std::optional<int64> RegularFileSize(std::FILE* file) {
    struct stat info {};
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return static_cast<int64>(info.st_size);
}

}  // namespace

QLFtpUpload::QLFtpUpload(CURL* handle, QLFtpUploadDetails details) : handle_(handle), details_(std::move(details)) {}

bool QLFtpUpload::SetUp() {
    file_.reset(std::fopen(details_.pdfPath.c_str(), "rb"));
    const std::optional<int64> localSize = file_ ? RegularFileSize(file_.get()) : std::nullopt;
    if (!localSize) {
        g_FTPUploadError.store(kQLFTPLocalSizeUnknown);
        return false;
    }
    localSize_ = *localSize;
    if (!handle_) {
        g_FTPUploadError.store(CURLE_FAILED_INIT);
        return false;
    }

    curl_easy_setopt(handle_, CURLOPT_READFUNCTION, ReadLocalFile);
    curl_easy_setopt(handle_, CURLOPT_URL, details_.url.c_str());
    curl_easy_setopt(handle_, CURLOPT_READDATA, file_.get());
    curl_easy_setopt(handle_, CURLOPT_PROXY, "");  // FTP goes direct, whatever the environment says
    if (details_.authentication) {
        // Given apart rather than as "user:password", so that a colon in the
        // user name cannot move the split; the login sent is the same.
        curl_easy_setopt(handle_, CURLOPT_USERNAME, details_.userName.c_str());
        curl_easy_setopt(handle_, CURLOPT_PASSWORD, details_.password.c_str());
    }
    if (details_.activeMode) curl_easy_setopt(handle_, CURLOPT_FTPPORT, "-");
    curl_easy_setopt(handle_, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    curl_easy_setopt(handle_, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
    return true;
}

QLFtpUpload::Outcome QLFtpUpload::Attempt() {
    const int result = ProbeRemoteSize();
    g_FTPUploadError.store(result);
    if (result == CURLE_REMOTE_ACCESS_DENIED || result == CURLE_LOGIN_DENIED) return Outcome::kStop;
    return Transfer();
}

int QLFtpUpload::ProbeRemoteSize() {
    // Each probe measures afresh: a file the server no longer has (or whose
    // size it does not tell) counts as absent, never as the size an earlier
    // probe saw.
    remoteSize_ = 0;
    // The percentage is the upload's alone: the probe's callback leaves it.
    curl_easy_setopt(handle_, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle_, CURLOPT_XFERINFOFUNCTION, ProbeProgress);
    curl_easy_setopt(handle_, CURLOPT_XFERINFODATA, nullptr);
    curl_easy_setopt(handle_, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(handle_, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(handle_, CURLOPT_HEADER, 1L);
    curl_easy_setopt(handle_, CURLOPT_HEADERFUNCTION, ReadSizeHeader);
    curl_easy_setopt(handle_, CURLOPT_HEADERDATA, &remoteSize_);
    curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, DiscardData);
    return transfer_.Perform(handle_);
}

QLFtpUpload::Outcome QLFtpUpload::Transfer() {
    curl_easy_setopt(handle_, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(handle_, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(handle_, CURLOPT_HEADER, 0L);
    if (remoteSize_ > 0) {
        // A file already there is never overwritten by a first send, and one
        // larger than ours cannot be a part of it.
        if (!g_FTPRetry.load() || remoteSize_ > localSize_) {
            g_FTPUploadError.store(kQLFTPFileExists);
            return Outcome::kStop;
        }
        if (fseeko(file_.get(), static_cast<off_t>(remoteSize_), SEEK_SET) != 0) {
            g_FTPUploadError.store(CURLE_READ_ERROR);
            return Outcome::kRetry;
        }
        curl_easy_setopt(handle_, CURLOPT_APPEND, 1L);
    } else {
        std::rewind(file_.get());
        curl_easy_setopt(handle_, CURLOPT_APPEND, 0L);
    }

    curl_easy_setopt(handle_, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle_, CURLOPT_XFERINFODATA, &remoteSize_);
    curl_easy_setopt(handle_, CURLOPT_XFERINFOFUNCTION, FTPProgress);
    curl_easy_setopt(handle_, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(localSize_ - remoteSize_));
    curl_easy_setopt(handle_, CURLOPT_FORBID_REUSE, 1L);
    const CURLcode result = transfer_.Perform(handle_);
    g_FTPUploadError.store(result);
    g_FTPRetry.store(true);
    if (result != CURLE_OK) return Outcome::kRetry;
    g_UploadPercent.store(100);
    g_FTPUploadError.store(0);
    return Outcome::kDone;
}

std::string QLFtpUpload::ResultText(int32 code) {
    switch (code) {
        case kQLFTPFileExists: return "the file is already on the server";
        case kQLFTPLocalSizeUnknown: return "the size of the local file is unknown";
        case kQLFTPDetailsIncomplete: return "the FTP details are incomplete";
        default: break;
    }
    if (code > 0 && code < CURL_LAST) return curl_easy_strerror(static_cast<CURLcode>(code));
    return "error " + std::to_string(code);
}
