#include "quillonui/net/QLConnection.h"

#include <curl/curl.h>
#include <sys/stat.h>

#include <atomic>
#include <charconv>
#include <cstdio>
#include <limits>
#include <memory>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "host/sdk/CAlert.h"
#include "host/sdk/FileUtils.h"
#include "host/sdk/RangeProgressBar.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "quillonui/xml/QLXmlDataHandling.h"

namespace {

std::atomic<int64> gConnectTimeoutMs{180000};
std::atomic<int64> gTransferTimeoutMs{180000};
std::atomic<int64> gFTPRetryUnitMs{2000};

// The proxy arguments of a request.
struct ProxySettings {
    int16 useProxy;
    const PMString& address;
    int32 port;
    int16 authentication;
    const PMString& userName;
    const PMString& password;
};

// The reply file of one request, temp.xml in the plug-in folder: created
// empty for writing, and removed when the request ends, whatever the outcome.
class ReplyFile {
public:
    ReplyFile() {
        const PMString folder = QLPanelUtils::GetQuillonFolderPath();
        if (folder.IsEmpty()) return;
        posixPath_ = folder.GetUTF8String() + "/temp.xml";
        QLPanelUtils::GetAsMacPath(posixPath_.c_str(), &nativePath_);
        QLPanelUtils::GetAsMacPath((folder.GetUTF8String() + "/projects.xml").c_str(), &projectsNativePath_);
    }
    ~ReplyFile() {
        Close();
        if (!posixPath_.empty()) std::remove(posixPath_.c_str());
    }
    ReplyFile(const ReplyFile&) = delete;
    ReplyFile& operator=(const ReplyFile&) = delete;

    bool Create() {
        if (posixPath_.empty()) return false;
        file_ = std::fopen(posixPath_.c_str(), "wb");
        return file_ != nullptr;
    }
    // Closes the file; false when its content could not all be written.
    bool Close() {
        if (!file_) return true;
        const bool ok = std::fclose(file_) == 0;
        file_ = nullptr;
        return ok;
    }
    FILE* Stream() const { return file_; }
    const std::string& PosixPath() const { return posixPath_; }
    PMString NativePath() const { return NotTranslatable(nativePath_); }
    PMString ProjectsNativePath() const { return NotTranslatable(projectsNativePath_); }
    bool ProjectsFileExists() const {
        return !projectsNativePath_.empty() && FileUtils::DoesFileExist(IDFile(projectsNativePath_));
    }

private:
    static PMString NotTranslatable(const std::string& text) {
        PMString s(text);
        s.SetTranslatable(false);
        return s;
    }

    std::string posixPath_;
    std::string nativePath_;
    std::string projectsNativePath_;
    FILE* file_ = nullptr;
};

size_t WriteReply(char* data, size_t size, size_t count, void* stream) {
    return std::fwrite(data, 1, size * count, static_cast<FILE*>(stream));
}

// Shows the download's progress while it is between 1 and 99 percent.
int DownloadProgress(void*, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t, curl_off_t) {
    if (downloadTotal != 0) {
        const curl_off_t percent = downloaded * 100 / downloadTotal;
        if (percent >= 1 && percent <= 99) {
            RangeProgressBar bar(PMString("0x6c2d1kQLUIDownloadStatusKey"), 0, 100);
            bar.SetPosition(static_cast<int32>(percent));
        }
    }
    return 0;
}

void SetProxy(CURL* handle, const ProxySettings& proxy) {
    if (proxy.useProxy != 1) {
        // The settings alone decide: no proxy taken from the environment.
        curl_easy_setopt(handle, CURLOPT_PROXY, "");
        return;
    }
    PMString address(proxy.address);
    address.Append(":");
    address.AppendNumber(proxy.port);
    curl_easy_setopt(handle, CURLOPT_PROXY, address.GetPlatformString().c_str());
    curl_easy_setopt(handle, CURLOPT_NOPROXY, "");  // every host through it, whatever the environment says
    if (proxy.authentication == 1) {
        PMString login(proxy.userName);
        login.Append(":");
        login.Append(proxy.password);
        curl_easy_setopt(handle, CURLOPT_PROXYUSERPWD, login.GetPlatformString().c_str());
    }
}

// The start of every request URL: the server URL unchanged, the address,
// and the user name and password, each percent-encoded so that any
// character in them reaches the server as typed.
PMString RequestURL(const PMString& serverURL, const char* address, const PMString& userName,
                    const PMString& password) {
    PMString url(serverURL);
    url.SetTranslatable(false);
    url.Append(address);
    url.Append("?username=");
    url.Append(FileUtils::PMStringToURL(userName));
    url.Append("&password=");
    url.Append(FileUtils::PMStringToURL(password));
    return url;
}

void ShowRequestNotStarted() { CAlert::WarningAlert(PMString("0x6c2d1kQLUIRequestNotStarted")); }

void ShowReplyFileError(const ReplyFile& reply) {
    PMString message("0x6c2d1kQLUIReplyFileError");
    message.Translate();
    message.Append(reply.PosixPath().empty() ? std::string_view("(no folder for the user's application data)")
                                             : std::string_view(reply.PosixPath()));
    message.SetTranslatable(false);
    CAlert::WarningAlert(message);
}

void ShowConnectionError(int32 responseCode) {
    PMString message("0x6c2d1kQLUIConnectionError");
    message.Translate();
    message.Append("  HTTP Status = ");
    message.AppendNumber(responseCode);
    message.Append(responseCode == 404 ? ". Entered URL is incorrect." : ". Check the Server Details in Quillon settings. ");
    message.SetTranslatable(false);
    CAlert::WarningAlert(message);
}

// Performs one request into `reply` and, when the server answered 200,
// parses the reply with `reader`. True when there is a parsed reply to judge;
// otherwise the user has been told why (connection warning or parse errors).
bool PerformRequest(QLConnection& connection, CURL* handle, const PMString& url, const ProxySettings& proxy,
                    ReplyFile& reply, QLXmlDataHandling& reader) {
    const std::string utf8URL = QLPanelUtils::PMStringToUTF8(url);
    curl_easy_setopt(handle, CURLOPT_URL, utf8URL.c_str());
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, WriteReply);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, reply.Stream());
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, DownloadProgress);
    SetProxy(handle, proxy);

    const CURLcode result = curl_easy_perform(handle);
    connection.GetConnectionInfo(handle);
    const bool saved = reply.Close();
    if (result != CURLE_OK || !saved || connection.GetResponseCode() != 200) {
        ShowConnectionError(connection.GetResponseCode());
        return false;
    }
    reader.InitializeDOMnode(reply.PosixPath());
    return !reader.IsParseFailed();
}

}  // namespace

void QLConnection::GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void QLConnection::SetTiming(const Timing& timing) {
    gConnectTimeoutMs.store(timing.connectTimeout.count());
    gTransferTimeoutMs.store(timing.transferTimeout.count());
    gFTPRetryUnitMs.store(timing.ftpRetryUnit.count());
}

QLConnection::Timing QLConnection::GetTiming() {
    Timing t;
    t.connectTimeout = std::chrono::milliseconds(gConnectTimeoutMs.load());
    t.transferTimeout = std::chrono::milliseconds(gTransferTimeoutMs.load());
    t.ftpRetryUnit = std::chrono::milliseconds(gFTPRetryUnitMs.load());
    return t;
}

QLConnection::QLConnection() {
    GlobalInit();
    handle_ = curl_easy_init();
    if (handle_) {
        const Timing t = GetTiming();
        curl_easy_setopt(handle_, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(t.connectTimeout.count()));
        curl_easy_setopt(handle_, CURLOPT_TIMEOUT_MS, static_cast<long>(t.transferTimeout.count()));
        // Transfers run on the main thread and the upload worker; signals
        // must not be used for time-outs in a threaded process.
        curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
        UpdateHeadersInfo();
    }
}

QLConnection::~QLConnection() {
    if (handle_) curl_easy_cleanup(handle_);
    if (headers_) curl_slist_free_all(headers_);
}

void QLConnection::UpdateHeadersInfo() {
    if (headers_) {
        curl_slist_free_all(headers_);
        headers_ = nullptr;
    }
    // The fixed order of the client header lines, the host version last.
    for (const std::string* line : {&g_OSInfo, &g_ScrnResolution, &g_UserName, &g_WorkStation, &g_CPUDetails,
                                    &g_RAMInfo, &g_CSType, &g_IDVersion}) {
        if (line->empty()) continue;  // not composed yet: nothing to send
        if (curl_slist* next = curl_slist_append(headers_, line->c_str())) headers_ = next;
    }
    if (handle_) curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, headers_);
}

void QLConnection::GetConnectionInfo(CURL* handle) {
    long code = 0;
    if (handle && curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &code) == CURLE_OK)
        responseCode_ = static_cast<int32>(code);
    else
        responseCode_ = 0;
}

bool16 QLConnection::GetProjectsData(const PMString& userName, const PMString& password, const PMString& serverURL,
                                     int16& authenticated, int16 useProxy, const PMString& proxyAddress,
                                     int32 proxyPort, int16 proxyAuthentication, const PMString& proxyUserName,
                                     const PMString& proxyPassword) {
    if (!handle_) {
        ShowRequestNotStarted();
        return kFalse;
    }
    PMString url = RequestURL(serverURL, "/indd_xml.asp", userName, password);
    ReplyFile reply;
    // A complete document when there is no cached one or one was asked for.
    const bool16 forced = g_ForceRefresh.exchange(kFalse);
    if (!reply.ProjectsFileExists() || forced) url.Append("&getupdate=1");
    if (!reply.Create()) {
        if (forced) g_ForceRefresh = kTrue;  // nothing was asked of the server
        ShowReplyFileError(reply);
        return kFalse;
    }
    QLXmlDataHandling reader;
    const ProxySettings proxy{useProxy, proxyAddress, proxyPort, proxyAuthentication, proxyUserName, proxyPassword};
    if (!PerformRequest(*this, handle_, url, proxy, reply, reader)) return kFalse;
    return reader.UpdateProjectsInfo(reply.NativePath(), reply.ProjectsNativePath(), authenticated);
}

void QLConnection::ChangeStatus(const PMString& userName, const PMString& password, const PMString& serverURL,
                                int16 useProxy, const PMString& proxyAddress, int32 proxyPort,
                                int16 proxyAuthentication, const PMString& proxyUserName,
                                const PMString& proxyPassword, int32 projectID, const PMString& pageNumbers,
                                const PMString& statusID) {
    if (!handle_) {
        ShowRequestNotStarted();
        return;
    }
    PMString url = RequestURL(serverURL, "/indd_api.asp", userName, password);
    url.Append("&action=ChangeStatus&ProjectID=");
    url.AppendNumber(projectID);
    url.Append("&PageNumbers=");
    url.Append(pageNumbers);
    url.Append("&StatusID=");
    url.Append(statusID);
    ReplyFile reply;
    if (!reply.Create()) {
        ShowReplyFileError(reply);
        return;
    }
    QLXmlDataHandling reader;
    const ProxySettings proxy{useProxy, proxyAddress, proxyPort, proxyAuthentication, proxyUserName, proxyPassword};
    if (PerformRequest(*this, handle_, url, proxy, reply, reader)) reader.ChangeStatus();
}

int32 QLConnection::CreateNewProject(const PMString& userName, const PMString& password, const PMString& serverURL,
                                     int16 useProxy, const PMString& proxyAddress, int32 proxyPort,
                                     int16 proxyAuthentication, const PMString& proxyUserName,
                                     const PMString& proxyPassword, int32 projectGroupID,
                                     const PMString& pageNumbers, const PMString& projectName) {
    if (!handle_) {
        ShowRequestNotStarted();
        return -1;
    }
    PMString url = RequestURL(serverURL, "/indd_api.asp", userName, password);
    url.Append("&action=NewProject&ProjectGroupID=");
    url.AppendNumber(projectGroupID);
    url.Append("&PageNumbers=");
    url.Append(pageNumbers);
    url.Append("&ProjectName=");
    url.Append(FileUtils::PMStringToURL(projectName));
    ReplyFile reply;
    if (!reply.Create()) {
        ShowReplyFileError(reply);
        return -1;
    }
    QLXmlDataHandling reader;
    const ProxySettings proxy{useProxy, proxyAddress, proxyPort, proxyAuthentication, proxyUserName, proxyPassword};
    if (!PerformRequest(*this, handle_, url, proxy, reply, reader)) return -1;
    return reader.CreateProject();
}

// The uploads: the PDF posted to the Quillon server as a multipart form,
// and the PDF sent to an FTP server with a size probe, resuming and up to six
// attempts. Both run on the upload worker thread and report through the
// process-wide upload values; the file is streamed from disk, never held in
// memory.
namespace qlconnection_test {
void SetUploadCAFile(std::string caFile);
}

namespace {

constexpr int kFTPAttempts = 6;
constexpr std::size_t kHTTPDetailsCount = 7;  // user, password, project, status, pages, proxy, proxy login
constexpr std::size_t kFTPDetailsCount = 4;   // URL, local path, user, password

// A PEM file trusted in place of the system's certificates; empty in the
// plug-in, set only by tests through qlconnection_test::SetUploadCAFile.
std::mutex gCAFileMutex;
std::string gCAFile;

// Test seam: told of every wait between FTP attempts before it is waited.
std::mutex gRetryWaitMutex;
std::function<void(std::chrono::milliseconds)> gRetryWaitObserver;

// Waits before FTP attempt `attempt` (1 or later): `attempt` retry units.
void WaitBeforeAttempt(std::chrono::milliseconds unit, int attempt) {
    const std::chrono::milliseconds wait = unit * attempt;
    {
        std::lock_guard<std::mutex> lock(gRetryWaitMutex);
        if (gRetryWaitObserver) gRetryWaitObserver(wait);
    }
    std::this_thread::sleep_for(wait);
}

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

// Tests only: `observer` is told of every wait between FTP attempts; {}
// tells no one. The waits themselves are unchanged.
void SetRetryWaitObserver(std::function<void(std::chrono::milliseconds)> observer) {
    std::lock_guard<std::mutex> lock(gRetryWaitMutex);
    gRetryWaitObserver = std::move(observer);
}

}  // namespace qlconnection_test

bool16 QLConnection::UploadPDFToServer(const std::string& pdfPath, const std::string& serverURL) {
    const std::vector<std::string>& details = g_QLDetailsVector;
    if (!handle_ || details.size() < kHTTPDetailsCount) {
        g_UploadError.store(true);
        return kFalse;
    }

    // The credentials are percent-encoded so that any password logs in; the
    // project, status and page texts are the pipeline's own and go unchanged.
    const std::string url = serverURL + "/indd_filetransfer.asp?" + "username=" + QueryValue(details[0]) +
                            "&password=" + QueryValue(details[1]) + "&project_id=" + details[2] +
                            "&status_id=" + details[3] + "&item_numbers=" + details[4];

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
        curl_easy_setopt(handle_, CURLOPT_PROXY, details[5].c_str());
        curl_easy_setopt(handle_, CURLOPT_NOPROXY, "");  // every host through it, whatever the environment says
        if (g_ProxyAuthentication.load() == 1) curl_easy_setopt(handle_, CURLOPT_PROXYUSERPWD, details[6].c_str());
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
    const std::vector<std::string>& details = g_FTPDetailsVector;
    // Checked before any entry is read, so that a short list is never read
    // past its end.
    if (details.size() < kFTPDetailsCount) {
        g_FTPUploadError.store(kQLFTPDetailsIncomplete);
        return kFalse;
    }
    const std::string& url = details[0];

    FilePtr file(std::fopen(details[1].c_str(), "rb"));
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
        curl_easy_setopt(handle_, CURLOPT_USERNAME, details[2].c_str());
        curl_easy_setopt(handle_, CURLOPT_PASSWORD, details[3].c_str());
    }
    if (g_FTPActiveMode.load() == 1) curl_easy_setopt(handle_, CURLOPT_FTPPORT, "-");
    curl_easy_setopt(handle_, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    curl_easy_setopt(handle_, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
    ApplyCAFile(handle_);

    const auto retryUnit = GetTiming().ftpRetryUnit;
    for (int attempt = 0; attempt < kFTPAttempts; ++attempt) {
        if (attempt > 0) WaitBeforeAttempt(retryUnit, attempt);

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
