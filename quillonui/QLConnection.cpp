/*
 * Wraps one libcurl easy handle per connection, with process-wide time-outs kept in atomics so
 * that SetTiming from any thread takes effect for connections made afterwards. The constructor
 * initialises libcurl once per process, applies the current timing and installs the client header
 * list. UpdateHeadersInfo rebuilds that list from the global header strings, and GetConnectionInfo
 * records the last HTTP response code.
 */
#include "quillonui/QLConnection.h"

#include <curl/curl.h>

#include <atomic>
#include <mutex>

#include "quillonui/QLGlobals.h"

namespace {

// Defaults are 180000 ms for connecting and for the whole transfer; the FTP retry unit is only
// stored and read back here.
std::atomic<int64> gConnectTimeoutMs{180000};
std::atomic<int64> gTransferTimeoutMs{180000};
std::atomic<int64> gFTPRetryUnitMs{2000};

}  // namespace

void QLConnection::GlobalInit() {
    static std::once_flag once;
    // call_once keeps curl_global_init, which libcurl does not allow to run concurrently, to a
    // single run however many connections are made from however many threads.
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
        // The time-outs are fixed when the handle is made; a later SetTiming only affects
        // connections constructed after it.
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
        // curl_slist_append returns null on failure and leaves the old list intact, so a failed
        // append drops only that line and keeps the list built so far.
        if (curl_slist* next = curl_slist_append(headers_, line->c_str())) headers_ = next;
    }
    // The handle keeps only a pointer to the list, so headers_ must outlive each transfer on
    // handle_; the destructor frees it after cleaning up the handle.
    if (handle_) curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, headers_);
}

void QLConnection::GetConnectionInfo(CURL* handle) {
    long code = 0;
    // responseCode_ falls back to 0 when there is no handle or libcurl cannot report a code.
    if (handle && curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &code) == CURLE_OK)
        responseCode_ = static_cast<int32>(code);
    else
        responseCode_ = 0;
}
