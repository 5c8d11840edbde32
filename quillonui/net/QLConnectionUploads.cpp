// Part of QLConnection: the uploads, the PDF posted to the Quillon server as
// a multipart form and the PDF sent to an FTP server with a size probe,
// resuming and up to six attempts. Both run on the upload worker thread and
// report through the process-wide upload values; the file is streamed from
// disk, never held in memory. The steps of an FTP upload are QLFtpUpload's;
// the requests are in QLConnection.cpp.
#include <curl/curl.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "quillonui/common/QLGlobals.h"
#include "quillonui/net/QLConnection.h"
#include "quillonui/net/QLFtpUpload.h"
#include "quillonui/net/QLSendPaths.h"
#include "quillonui/net/QLStoppableTransfer.h"
#include "quillonui/net/QLUploadHandOff.h"
#include "quillonui/net/QLUploadProgress.h"
#include "quillonui/net/QLUploadStop.h"

namespace qlconnection_test {
void SetUploadCAFile(std::string caFile);
void SetRetryWaitObserver(std::function<void(std::chrono::milliseconds)> observer);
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

// Test seam: told of every wait between FTP attempts before it is waited.
std::mutex gRetryWaitMutex;
std::function<void(std::chrono::milliseconds)> gRetryWaitObserver;

// Waits before FTP attempt `attempt` (1 or later): `attempt` retry units, or
// less when the upload is asked to stop. True when the attempt may go ahead.
bool WaitBeforeAttempt(std::chrono::milliseconds unit, int attempt) {
    const std::chrono::milliseconds wait = unit * attempt;
    {
        std::lock_guard<std::mutex> lock(gRetryWaitMutex);
        if (gRetryWaitObserver) gRetryWaitObserver(wait);
    }
    return QLUploadStop::WaitFor(wait);
}

void ApplyCAFile(CURL* handle) {
    const std::string caFile = UploadCAFile();
    if (!caFile.empty()) curl_easy_setopt(handle, CURLOPT_CAINFO, caFile.c_str());
}

struct MimeFreer {
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
using MimePtr = std::unique_ptr<curl_mime, MimeFreer>;

// HTTP upload progress: the share of the form sent so far, and its bytes.
// Aborts the transfer when the upload is asked to stop.
int HTTPProgress(void*, curl_off_t, curl_off_t, curl_off_t ulTotal, curl_off_t ulNow) {
    if (const auto percent = QLUploadProgress::Percent(ulNow, ulTotal)) g_UploadPercent.store(*percent);
    if (ulTotal > 0) {
        g_UploadBytesTotal.store(ulTotal);
        g_UploadBytesDone.store(ulNow);
    }
    return QLUploadStop::ProgressAnswer();
}

// Accepts and drops a reply body: the HTTP upload's page.
size_t DiscardData(char*, size_t size, size_t count, void*) { return size * count; }

}  // namespace

namespace qlconnection_test {

// Tests only: trust the certificates of this PEM file (for servers with a
// throwaway certificate) in place of the system's; "" goes back to the
// system's. Verification itself always stays on. No setting leads here.
void SetUploadCAFile(std::string caFile) {
    std::lock_guard<std::mutex> lock(gCAFileMutex);
    gCAFile = std::move(caFile);
}

// Tests only: `observer` is told of every wait between FTP attempts; {}
// tells no one. The waits themselves are unchanged.
void SetRetryWaitObserver(std::function<void(std::chrono::milliseconds)> observer) {
    std::lock_guard<std::mutex> lock(gRetryWaitMutex);
    gRetryWaitObserver = std::move(observer);
}

}  // namespace qlconnection_test

bool16 QLConnection::UploadPDFToServer(const std::string& pdfPath, const std::string& serverURL) {
    const std::optional<QLHttpUploadDetails> details = QLUploadHandOff::Http();
    if (!handle_ || !details) {
        g_UploadError.store(true);
        return kFalse;
    }

    // The credentials are percent-encoded so that any password logs in; the
    // project, status and page texts are the pipeline's own and go unchanged.
    const std::optional<std::string> userName = QLSendPaths::Escape(details->userName);
    const std::optional<std::string> password = QLSendPaths::Escape(details->password);
    if (!userName || !password) {
        g_UploadError.store(true);
        return kFalse;
    }
    const std::string url = serverURL + "/indd_filetransfer.asp?" + "username=" + *userName + "&password=" +
                            *password + "&project_id=" + details->projectID + "&status_id=" + details->statusID +
                            "&item_numbers=" + details->pageNumbers;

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
    if (details->useProxy) {
        curl_easy_setopt(handle_, CURLOPT_PROXY, details->proxyAddressPort.c_str());
        curl_easy_setopt(handle_, CURLOPT_NOPROXY, "");  // every host through it, whatever the environment says
        if (details->proxyAuthentication) curl_easy_setopt(handle_, CURLOPT_PROXYUSERPWD, details->proxyUserPassword.c_str());
    } else {
        curl_easy_setopt(handle_, CURLOPT_PROXY, "");  // the settings alone decide, not the environment
    }

    const CURLcode result = QLStoppableTransfer().Perform(handle_);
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
    std::optional<QLFtpUploadDetails> details = QLUploadHandOff::Ftp();
    if (!details) {
        g_FTPUploadError.store(kQLFTPDetailsIncomplete);
        return kFalse;
    }
    QLFtpUpload upload(handle_, std::move(*details));
    if (!upload.SetUp()) return kFalse;
    ApplyCAFile(handle_);

    const auto retryUnit = GetTiming().ftpRetryUnit;
    for (int attempt = 0; attempt < kFTPAttempts; ++attempt) {
        // A stop asked for ends the attempts: no wait and no attempt after
        // it; the last attempt's code stays.
        if (QLUploadStop::IsRequested() || (attempt > 0 && !WaitBeforeAttempt(retryUnit, attempt))) return kFalse;
        switch (upload.Attempt()) {
            case QLFtpUpload::Outcome::kDone:
                return kTrue;
            case QLFtpUpload::Outcome::kStop:
                return kFalse;
            case QLFtpUpload::Outcome::kRetry:
                break;
        }
    }
    return kFalse;
}
