/*
 * Wraps libcurl's easy interface, with a fresh handle for each Get or Post. Perform sets the URL,
 * headers, body collection, a 60-second timeout and the optional CA file, runs the transfer, and
 * reads back the status and content type. Handles, MIME data and header lists are freed by
 * CurlDeleter through unique_ptr.
 */
#include "tests/support/HttpClient.h"

#include <memory>
#include <mutex>

namespace qltest {
namespace {

// Appends to the string given as CURLOPT_WRITEDATA. Returning the full byte count tells curl that
// all of it was taken.
size_t Collect(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// A progress callback: a nonzero return makes curl abort the transfer. With a limit of 1000,
// `sent` = 1024 returns 1. A limit of 0 never aborts.
int StopAfter(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent) {
    const auto limit = *static_cast<const std::uint64_t*>(user);
    return limit > 0 && static_cast<std::uint64_t>(sent) >= limit ? 1 : 0;
}

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

HttpClient::HttpClient(std::string caFile) : caFile_(std::move(caFile)) {
    // curl_global_init runs once per process, however many clients are made.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string HttpClient::Escape(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Each other byte becomes three characters, high nibble first: "a b/" gives "a%20b%2F".
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

HttpReply HttpClient::Perform(CURL* curl, const std::string& url, const std::vector<std::string>& headers) const {
    HttpReply reply;
    curl_slist* raw = nullptr;
    for (const auto& header : headers)
        if (curl_slist* longer = curl_slist_append(raw, header.c_str())) raw = longer;
    // The list must outlive curl_easy_perform, which reads it during the transfer.
    std::unique_ptr<curl_slist, CurlDeleter> list(raw);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list.get());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    // Keeps curl from using signals for its timeout, so it can run outside the main thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    if (!caFile_.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile_.c_str());
    reply.code = curl_easy_perform(curl);
    // status stays 0 when no response arrived.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    const char* type = nullptr;
    // The handle owns `type`, so it is copied before the handle is freed.
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) reply.contentType = type;
    return reply;
}

HttpReply HttpClient::Get(const std::string& url, const std::vector<std::string>& headers) const {
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) return {CURLE_FAILED_INIT, 0, {}, {}};
    return Perform(curl.get(), url, headers);
}

HttpReply HttpClient::Post(const std::string& url, const FilePart& part,
                           const std::vector<std::string>& headers) const {
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) return {CURLE_FAILED_INIT, 0, {}, {}};
    // mime is declared after curl and is therefore destroyed first, while its handle still exists.
    std::unique_ptr<curl_mime, CurlDeleter> mime(curl_mime_init(curl.get()));
    curl_mimepart* field = curl_mime_addpart(mime.get());
    curl_mime_name(field, part.partName.c_str());
    curl_mime_filedata(field, part.file.c_str());
    if (!part.sentName.empty()) curl_mime_filename(field, part.sentName.c_str());
    curl_mime_type(field, part.contentType.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_MIMEPOST, mime.get());
    // The transfer-info callback runs only with progress turned on. It reads abortAfter through a
    // pointer into `part`, which lives for the whole call.
    curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, StopAfter);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFODATA, &part.abortAfter);
    return Perform(curl.get(), url, headers);
}

}  // namespace qltest
