#pragma once
// A small libcurl client for tests that talk to the test servers directly.
#include <curl/curl.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qltest {

struct HttpReply {
    CURLcode code = CURLE_OK;  // the transfer's outcome
    long status = 0;           // the HTTP status, 0 when none came
    std::string body;
    std::string contentType;
};

class HttpClient {
public:
    // A multipart upload of one file.
    struct FilePart {
        std::string partName = "file";
        std::filesystem::path file;
        std::string sentName;  // the file name sent; "" sends the file's own name
        std::string contentType = "pdf";
        std::uint64_t abortAfter = 0;  // > 0: the client gives up after sending that many bytes
    };

    // `caFile`: a PEM file of certificates to trust for https (else the system's).
    explicit HttpClient(std::string caFile = {});

    // `headers` are whole header lines ("OS: Mac"); "Expect:" turns off the
    // 100-continue handshake, "Expect: 100-continue" forces it.
    HttpReply Get(const std::string& url, const std::vector<std::string>& headers = {}) const;
    HttpReply Post(const std::string& url, const FilePart& part, const std::vector<std::string>& headers = {}) const;

    // Percent-encodes every byte outside A-Z a-z 0-9 - . _ ~ for a query value.
    static std::string Escape(std::string_view text);

private:
    HttpReply Perform(CURL* curl, const std::string& url, const std::vector<std::string>& headers) const;

    std::string caFile_;
};

}  // namespace qltest
