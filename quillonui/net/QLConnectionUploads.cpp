// Part of QLConnection: the uploads, the PDF posted to the Quillon server as
// a multipart form and the PDF sent to an FTP server with a size probe,
// resuming and up to six attempts. Both run on the upload worker thread and
// report through the process-wide upload values; the file is streamed from
// disk, never held in memory. The requests are in QLConnection.cpp.
#include <curl/curl.h>
#include <sys/stat.h>

#include <charconv>
#include <cstdio>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "quillonui/common/QLFtpUploadDetails.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/common/QLHttpUploadDetails.h"
#include "quillonui/net/QLConnection.h"

namespace qlconnection_test {
void SetUploadCAFile(std::string caFile);
}

namespace {

constexpr int kFTPAttempts = 6;

// A PEM file trusted in place of the system's certificates; empty in the
// plug-in, set only by tests through qlconnection_test::SetUploadCAFile.
std::mutex gCAFileMutex;
std::string gCAFile;

std::string UploadCAFile() {
    std::lock_guard<std::mutex> lock(gCAFileMutex);
    return gCAFile;
}

void ApplyCAFile(CURL* handle) {
    const std::string caFile = UploadCAFile();
    if (!caFile.empty()) curl_easy_setopt(handle, CURLOPT_CAINFO, caFile.c_str());
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

struct MimeFreer {
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
using MimePtr = std::unique_ptr<curl_mime, MimeFreer>;

// Percent-encodes every byte outside A-Z a-z 0-9 - . _ ~ so that a value can
// stand in a query string whatever it holds; such plain values pass unchanged.
std::string QueryValue(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' || b == '.' ||
            b == '_' || b == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0x0F];
        }
    }
    return out;
}

// The share of `done` in `total` in whole percent, truncated toward zero and
// kept within 0 to 100; nothing when the total is not known.
std::optional<int32> Percent(curl_off_t done, curl_off_t total) {
    if (total <= 0) return std::nullopt;
    if (done <= 0) return 0;
    if (done >= total) return 100;
    constexpr curl_off_t kMax = std::numeric_limits<curl_off_t>::max();
    if (done <= kMax / 100) return static_cast<int32>(done * 100 / total);
    return static_cast<int32>(done / (total / 100));  // only for totals beyond any real file
}

curl_off_t AddSaturated(curl_off_t a, curl_off_t b) {
    constexpr curl_off_t kMax = std::numeric_limits<curl_off_t>::max();
    return a > kMax - b ? kMax : a + b;
}

// HTTP upload progress: the share of the form sent so far.
int HTTPProgress(void*, curl_off_t, curl_off_t, curl_off_t ulTotal, curl_off_t ulNow) {
    if (const auto percent = Percent(ulNow, ulTotal)) g_UploadPercent.store(*percent);
    return 0;
}

// FTP upload progress; `userData` is the remote size, the part of the file
// that was already on the server, so that a resumed upload continues from its
// earlier share.
int FTPProgress(void* userData, curl_off_t, curl_off_t, curl_off_t ulTotal, curl_off_t ulNow) {
    const curl_off_t remote = *static_cast<const int64*>(userData);
    if (ulTotal != 0) {
        if (const auto percent = Percent(AddSaturated(ulNow, remote), AddSaturated(ulTotal, remote)))
            g_UploadPercent.store(*percent);
    }
    return 0;
}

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

// Accepts and drops a reply body: the HTTP upload's page, the FTP probe's data.
size_t DiscardData(char*, size_t size, size_t count, void*) { return size * count; }

// The size of a regular file, or nothing.
std::optional<int64> RegularFileSize(std::FILE* file) {
    struct stat info {};
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return static_cast<int64>(info.st_size);
}

}  // namespace

namespace qlconnection_test {

// Tests only: trust the certificates of this PEM file (for servers with a
// throwaway certificate) in place of the system's; "" goes back to the
// system's. Verification itself always stays on. No setting leads here.
void SetUploadCAFile(std::string caFile) {
    std::lock_guard<std::mutex> lock(gCAFileMutex);
    gCAFile = std::move(caFile);
}

}  // namespace qlconnection_test

bool16 QLConnection::UploadPDFToServer(const std::string& pdfPath, const std::string& serverURL) {
    const std::optional<QLHttpUploadDetails> details = QLHttpUploadDetails::FromList(g_QLDetailsVector);
    if (!handle_ || !details) {
        g_UploadError.store(true);
        return kFalse;
    }

    // The credentials are percent-encoded so that any password logs in; the
    // project, status and page texts are the pipeline's own and go unchanged.
    const std::string url = serverURL + "/indd_filetransfer.asp?" + "username=" + QueryValue(details->userName) +
                            "&password=" + QueryValue(details->password) + "&project_id=" + details->projectID +
                            "&status_id=" + details->statusID + "&item_numbers=" + details->pageNumbers;

    // One part named "file": the PDF streamed from disk, sent under its base
    // name with the content type "pdf".
    MimePtr form(curl_mime_init(handle_));
    curl_mimepart* part = form ? curl_mime_addpart(form.get()) : nullptr;
    if (!part || curl_mime_name(part, "file") != CURLE_OK || curl_mime_filedata(part, pdfPath.c_str()) != CURLE_OK ||
        curl_mime_type(part, "pdf") != CURLE_OK) {
        g_UploadError.store(true);
        return kFalse;
    }

    curl_easy_setopt(handle_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle_, CURLOPT_MIMEPOST, form.get());
    curl_easy_setopt(handle_, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle_, CURLOPT_XFERINFOFUNCTION, HTTPProgress);
    curl_easy_setopt(handle_, CURLOPT_XFERINFODATA, nullptr);
    curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, DiscardData);  // only the status matters
    ApplyCAFile(handle_);
    if (g_UseProxy.load() == 1) {
        curl_easy_setopt(handle_, CURLOPT_PROXY, details->proxyAddressPort.c_str());
        curl_easy_setopt(handle_, CURLOPT_NOPROXY, "");  // every host through it, whatever the environment says
        if (g_ProxyAuthentication.load() == 1) curl_easy_setopt(handle_, CURLOPT_PROXYUSERPWD, details->proxyUserPassword.c_str());
    } else {
        curl_easy_setopt(handle_, CURLOPT_PROXY, "");  // the settings alone decide, not the environment
    }

    const CURLcode result = curl_easy_perform(handle_);
    GetConnectionInfo(handle_);
    curl_easy_setopt(handle_, CURLOPT_MIMEPOST, nullptr);
    form.reset();

    if (result == CURLE_OK && GetResponseCode() == 200) {
        g_UploadPercent.store(100);
        return kTrue;
    }
    g_UploadError.store(true);
    return kFalse;
}

bool16 QLConnection::UploadPDFToFTPServer() {
    // Checked before any entry is read, so that a short list is never read
    // past its end.
    const std::optional<QLFtpUploadDetails> details = QLFtpUploadDetails::FromList(g_FTPDetailsVector);
    if (!details) {
        g_FTPUploadError.store(kQLFTPDetailsIncomplete);
        return kFalse;
    }
    const std::string& url = details->url;

    FilePtr file(std::fopen(details->pdfPath.c_str(), "rb"));
    const std::optional<int64> localSize = file ? RegularFileSize(file.get()) : std::nullopt;
    if (!localSize) {
        g_FTPUploadError.store(kQLFTPLocalSizeUnknown);
        return kFalse;
    }
    if (!handle_) {
        g_FTPUploadError.store(CURLE_FAILED_INIT);
        return kFalse;
    }

    // What the server holds of the file, as the latest probe found it.
    int64 remoteSize = 0;

    curl_easy_setopt(handle_, CURLOPT_READFUNCTION, ReadLocalFile);
    curl_easy_setopt(handle_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle_, CURLOPT_READDATA, file.get());
    curl_easy_setopt(handle_, CURLOPT_PROXY, "");  // FTP goes direct, whatever the environment says
    if (g_FTPAuthentication.load() == 1) {
        // Given apart rather than as "user:password", so that a colon in the
        // user name cannot move the split; the login sent is the same.
        curl_easy_setopt(handle_, CURLOPT_USERNAME, details->userName.c_str());
        curl_easy_setopt(handle_, CURLOPT_PASSWORD, details->password.c_str());
    }
    if (g_FTPActiveMode.load() == 1) curl_easy_setopt(handle_, CURLOPT_FTPPORT, "-");
    curl_easy_setopt(handle_, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    curl_easy_setopt(handle_, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
    ApplyCAFile(handle_);

    const auto retryUnit = GetTiming().ftpRetryUnit;
    for (int attempt = 0; attempt < kFTPAttempts; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(retryUnit * attempt);

        // Probe: the size of what the server already holds under this name.
        // Each probe measures afresh: a file the server no longer has (or
        // whose size it does not tell) counts as absent, never as the size
        // an earlier probe saw.
        remoteSize = 0;
        curl_easy_setopt(handle_, CURLOPT_NOPROGRESS, 1L);  // the percentage is the upload's alone
        curl_easy_setopt(handle_, CURLOPT_UPLOAD, 0L);
        curl_easy_setopt(handle_, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(handle_, CURLOPT_HEADER, 1L);
        curl_easy_setopt(handle_, CURLOPT_HEADERFUNCTION, ReadSizeHeader);
        curl_easy_setopt(handle_, CURLOPT_HEADERDATA, &remoteSize);
        curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, DiscardData);
        CURLcode result = curl_easy_perform(handle_);
        g_FTPUploadError.store(result);
        if (result == CURLE_REMOTE_ACCESS_DENIED || result == CURLE_LOGIN_DENIED) break;

        curl_easy_setopt(handle_, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(handle_, CURLOPT_NOBODY, 0L);
        curl_easy_setopt(handle_, CURLOPT_HEADER, 0L);
        if (remoteSize > 0) {
            // A file already there is never overwritten by a first send, and
            // one larger than ours cannot be a part of it.
            if (!g_FTPRetry.load() || remoteSize > *localSize) {
                g_FTPUploadError.store(kQLFTPFileExists);
                break;
            }
            if (fseeko(file.get(), static_cast<off_t>(remoteSize), SEEK_SET) != 0) {
                g_FTPUploadError.store(CURLE_READ_ERROR);
                continue;
            }
            curl_easy_setopt(handle_, CURLOPT_APPEND, 1L);
        } else {
            std::rewind(file.get());
            curl_easy_setopt(handle_, CURLOPT_APPEND, 0L);
        }

        curl_easy_setopt(handle_, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(handle_, CURLOPT_XFERINFODATA, &remoteSize);
        curl_easy_setopt(handle_, CURLOPT_XFERINFOFUNCTION, FTPProgress);
        curl_easy_setopt(handle_, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(*localSize - remoteSize));
        curl_easy_setopt(handle_, CURLOPT_FORBID_REUSE, 1L);
        result = curl_easy_perform(handle_);
        g_FTPUploadError.store(result);
        g_FTPRetry.store(true);
        if (result == CURLE_OK) {
            g_UploadPercent.store(100);
            g_FTPUploadError.store(0);
            return kTrue;
        }
    }
    return kFalse;
}
