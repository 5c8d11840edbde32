// Part of QLConnection: the requests to the Quillon server (the projects
// download, a status change, a new project), the handle and its header lines.
// The uploads are in QLConnectionUploads.cpp.
#include "quillonui/net/QLConnection.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

#include "host/sdk/AtomicFileWriter.h"
#include "host/sdk/CAlert.h"
#include "host/sdk/FileUtils.h"
#include "host/sdk/RangeProgressBar.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/common/QLPathUtils.h"
#include "quillonui/common/QLTextUtils.h"
#include "quillonui/xml/QLParsedProjects.h"
#include "quillonui/xml/QLXmlDataHandling.h"

namespace {

std::atomic<int64> gConnectTimeoutMs{180000};
std::atomic<int64> gStallTimeoutMs{180000};
std::atomic<int64> gFTPRetryUnitMs{2000};
std::atomic<uint64_t> gReplySizeLimit{QLConnection::kReplySizeLimit};

// The reply file of one request, temp.xml in the plug-in folder: created
// empty for writing, and removed when the request ends, whatever the outcome.
class ReplyFile {
public:
    ReplyFile() {
        const PMString folder = QLPathUtils::GetQuillonFolderPath();
        if (folder.IsEmpty()) return;
        posixPath_ = folder.GetUTF8String() + "/temp.xml";
        projectsPosixPath_ = folder.GetUTF8String() + "/projects.xml";
        QLPathUtils::GetAsMacPath(posixPath_.c_str(), &nativePath_);
        QLPathUtils::GetAsMacPath((folder.GetUTF8String() + "/projects.xml").c_str(), &projectsNativePath_);
    }
    ~ReplyFile() {
        Close();
        if (!posixPath_.empty()) std::remove(posixPath_.c_str());
    }
    ReplyFile(const ReplyFile&) = delete;
    ReplyFile& operator=(const ReplyFile&) = delete;

    // The reply is written through the checked writer; a scratch file read
    // once, so it is not flushed to the disk.
    bool Create() {
        if (posixPath_.empty()) return false;
        file_.emplace(posixPath_, AtomicFileWriter::Options{.durable = false});
        return file_->Open();
    }
    // Puts the file in place; false when its content could not all be written.
    bool Close() {
        if (!file_) return true;
        const bool ok = file_->Commit();
        noSpace_ = file_->NoSpace();
        file_.reset();
        return ok;
    }
    AtomicFileWriter* Stream() { return file_ ? &*file_ : nullptr; }
    // The reply could not be saved because the disk is full.
    bool NoSpace() const { return noSpace_; }
    const std::string& PosixPath() const { return posixPath_; }
    PMString NativePath() const { return NotTranslatable(nativePath_); }
    PMString ProjectsNativePath() const { return NotTranslatable(projectsNativePath_); }
    const std::string& ProjectsPosixPath() const { return projectsPosixPath_; }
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
    std::string projectsPosixPath_;
    std::string nativePath_;
    std::string projectsNativePath_;
    std::optional<AtomicFileWriter> file_;
    bool noSpace_ = false;
};

// The reply being written: its file and the bytes written so far.
struct ReplySink {
    AtomicFileWriter* file;
    uint64_t written = 0;
};

size_t WriteReply(char* data, size_t size, size_t count, void* userData) {
    auto* sink = static_cast<ReplySink*>(userData);
    const size_t bytes = size * count;
    // Past the limit the transfer ends: libcurl takes a short count as a
    // write error.
    if (bytes > QLConnection::GetReplySizeLimit() - std::min(sink->written, QLConnection::GetReplySizeLimit()))
        return 0;
    if (!sink->file || !sink->file->Write(data, bytes)) return 0;
    sink->written += bytes;
    return bytes;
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

void SetProxy(CURL* handle, const QLServerSettings& proxy) {
    if (proxy.useProxy != 1) {
        // The settings alone decide: no proxy taken from the environment.
        curl_easy_setopt(handle, CURLOPT_PROXY, "");
        return;
    }
    PMString address(proxy.proxyAddress);
    address.Append(":");
    address.AppendNumber(proxy.proxyPort);
    curl_easy_setopt(handle, CURLOPT_PROXY, address.GetPlatformString().c_str());
    curl_easy_setopt(handle, CURLOPT_NOPROXY, "");  // every host through it, whatever the environment says
    if (proxy.proxyAuthentication == 1) {
        PMString login(proxy.proxyUserName);
        login.Append(":");
        login.Append(proxy.proxyPassword);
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

void ShowConnectionError(int32 responseCode, bool diskFull = false) {
    PMString message("0x6c2d1kQLUIConnectionError");
    message.Translate();
    message.Append("  HTTP Status = ");
    message.AppendNumber(responseCode);
    message.Append(responseCode == 404 ? ". Entered URL is incorrect." : ". Check the Server Details in Quillon settings. ");
    if (diskFull) message.Append("\nThe disk is full: the server's reply could not be saved.");
    message.SetTranslatable(false);
    CAlert::WarningAlert(message);
}

// How a reply is read: a whole document tree, or (a projects document) the
// one streaming pass that keeps what the judgement and the tree build need.
enum class ReplyForm { Document, ProjectsScan };

// Performs one request into `reply` and, when the server answered 200,
// parses the reply with `reader`. True when there is a parsed reply to judge;
// otherwise the user has been told why (connection warning or parse errors).
bool PerformRequest(QLConnection& connection, CURL* handle, const PMString& url, const QLServerSettings& proxy,
                    ReplyFile& reply, QLXmlDataHandling& reader, ReplyForm form = ReplyForm::Document) {
    const std::string utf8URL = QLTextUtils::PMStringToUTF8(url);
    ReplySink sink{reply.Stream()};
    curl_easy_setopt(handle, CURLOPT_URL, utf8URL.c_str());
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, WriteReply);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
    // A reply that announces more than the limit ends before its body.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(QLConnection::GetReplySizeLimit()));
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, DownloadProgress);
    SetProxy(handle, proxy);

    const CURLcode result = curl_easy_perform(handle);
    connection.GetConnectionInfo(handle);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, nullptr);
    const bool saved = reply.Close();
    if (result != CURLE_OK || !saved || connection.GetResponseCode() != 200) {
        ShowConnectionError(connection.GetResponseCode(), !saved && reply.NoSpace());
        return false;
    }
    if (form == ReplyForm::ProjectsScan)
        reader.ScanProjectsDocument(reply.PosixPath());
    else
        reader.InitializeDOMnode(reply.PosixPath());
    return !reader.IsParseFailed();
}

}  // namespace

void QLConnection::GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void QLConnection::SetReplySizeLimit(uint64_t bytes) { gReplySizeLimit.store(bytes); }

uint64_t QLConnection::GetReplySizeLimit() { return gReplySizeLimit.load(); }

void QLConnection::SetTiming(const Timing& timing) {
    gConnectTimeoutMs.store(timing.connectTimeout.count());
    gStallTimeoutMs.store(timing.stallTimeout.count());
    gFTPRetryUnitMs.store(timing.ftpRetryUnit.count());
}

QLConnection::Timing QLConnection::GetTiming() {
    Timing t;
    t.connectTimeout = std::chrono::milliseconds(gConnectTimeoutMs.load());
    t.stallTimeout = std::chrono::milliseconds(gStallTimeoutMs.load());
    t.ftpRetryUnit = std::chrono::milliseconds(gFTPRetryUnitMs.load());
    return t;
}

QLConnection::QLConnection() {
    GlobalInit();
    handle_ = curl_easy_init();
    if (handle_) {
        const Timing t = GetTiming();
        curl_easy_setopt(handle_, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(t.connectTimeout.count()));
        // No limit on the whole transfer: a large file on a slow link takes
        // as long as it takes. A transfer that moves less than one byte a
        // second over the stall limit has stopped and fails.
        const auto stallSeconds = std::chrono::ceil<std::chrono::seconds>(t.stallTimeout).count();
        curl_easy_setopt(handle_, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(handle_, CURLOPT_LOW_SPEED_TIME, static_cast<long>(std::max<int64>(stallSeconds, 1)));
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

namespace {

QLServerSettings ServerSettings(const PMString& userName, const PMString& password, const PMString& serverURL,
                                int16 useProxy, const PMString& proxyAddress, int32 proxyPort,
                                int16 proxyAuthentication, const PMString& proxyUserName,
                                const PMString& proxyPassword) {
    return QLServerSettings{userName,  password,           serverURL,     useProxy,     proxyAddress,
                            proxyPort, proxyAuthentication, proxyUserName, proxyPassword};
}

}  // namespace

bool16 QLConnection::GetProjectsData(const PMString& userName, const PMString& password, const PMString& serverURL,
                                     int16& authenticated, int16 useProxy, const PMString& proxyAddress,
                                     int32 proxyPort, int16 proxyAuthentication, const PMString& proxyUserName,
                                     const PMString& proxyPassword) {
    return GetProjectsData(ServerSettings(userName, password, serverURL, useProxy, proxyAddress, proxyPort,
                                          proxyAuthentication, proxyUserName, proxyPassword),
                           authenticated);
}

void QLConnection::ChangeStatus(const PMString& userName, const PMString& password, const PMString& serverURL,
                                int16 useProxy, const PMString& proxyAddress, int32 proxyPort,
                                int16 proxyAuthentication, const PMString& proxyUserName,
                                const PMString& proxyPassword, int32 projectID, const PMString& pageNumbers,
                                const PMString& statusID) {
    ChangeStatus(ServerSettings(userName, password, serverURL, useProxy, proxyAddress, proxyPort, proxyAuthentication,
                                proxyUserName, proxyPassword),
                 projectID, pageNumbers, statusID);
}

int32 QLConnection::CreateNewProject(const PMString& userName, const PMString& password, const PMString& serverURL,
                                     int16 useProxy, const PMString& proxyAddress, int32 proxyPort,
                                     int16 proxyAuthentication, const PMString& proxyUserName,
                                     const PMString& proxyPassword, int32 projectGroupID,
                                     const PMString& pageNumbers, const PMString& projectName) {
    return CreateNewProject(ServerSettings(userName, password, serverURL, useProxy, proxyAddress, proxyPort,
                                           proxyAuthentication, proxyUserName, proxyPassword),
                            projectGroupID, pageNumbers, projectName);
}

bool16 QLConnection::GetProjectsData(const QLServerSettings& server, int16& authenticated) {
    if (!handle_) {
        ShowRequestNotStarted();
        return kFalse;
    }
    PMString url = RequestURL(server.serverURL, "/indd_xml.asp", server.userName, server.password);
    ReplyFile reply;
    // A complete document when there is no cached one or one was asked for.
    const bool16 forced = g_ForceRefresh.exchange(kFalse);
    if (!reply.ProjectsFileExists() || forced) url.Append("&getupdate=1");
    if (!reply.Create()) {
        if (forced) g_ForceRefresh = kTrue;  // nothing was asked of the server
        ShowReplyFileError(reply);
        return kFalse;
    }
    auto reader = std::make_unique<QLXmlDataHandling>();
    if (!PerformRequest(*this, handle_, url, server, reply, *reader, ReplyForm::ProjectsScan)) return kFalse;
    if (!reader->UpdateProjectsInfo(reply.NativePath(), reply.ProjectsNativePath(), authenticated)) return kFalse;
    // The reply is now the cached document: its parse serves the tree build
    // that follows, which then need not parse the same bytes again.
    QLParsedProjects::Keep(std::move(reader), reply.ProjectsPosixPath());
    return kTrue;
}

void QLConnection::ChangeStatus(const QLServerSettings& server, int32 projectID, const PMString& pageNumbers,
                                const PMString& statusID) {
    if (!handle_) {
        ShowRequestNotStarted();
        return;
    }
    PMString url = RequestURL(server.serverURL, "/indd_api.asp", server.userName, server.password);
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
    if (PerformRequest(*this, handle_, url, server, reply, reader)) reader.ChangeStatus();
}

int32 QLConnection::CreateNewProject(const QLServerSettings& server, int32 projectGroupID,
                                     const PMString& pageNumbers, const PMString& projectName) {
    if (!handle_) {
        ShowRequestNotStarted();
        return -1;
    }
    PMString url = RequestURL(server.serverURL, "/indd_api.asp", server.userName, server.password);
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
    if (!PerformRequest(*this, handle_, url, server, reply, reader)) return -1;
    return reader.CreateProject();
}
