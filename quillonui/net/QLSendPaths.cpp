#include "quillonui/net/QLSendPaths.h"

#include <curl/curl.h>

#include <climits>
#include <memory>

namespace {

struct CurlFreer {
    void operator()(char* text) const { curl_free(text); }
};

}  // namespace

std::optional<std::string> QLSendPaths::Escape(std::string_view text) {
    // libcurl reads a length of 0 as "up to the first NUL"; an empty text
    // needs no encoder.
    if (text.empty()) return std::string();
    if (text.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
    // The handle only served error reporting and is ignored by libcurl.
    const std::unique_ptr<char, CurlFreer> escaped(
        curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())));
    if (!escaped) return std::nullopt;
    return std::string(escaped.get());
}

std::optional<std::string> QLSendPaths::FtpUrl(const PMString& host, int32 port, const PMString& folder,
                                               const PMString& fileName) {
    std::string url = "ftp://" + host.GetUTF8String() + ":" + std::to_string(port) + "/";
    const std::string_view f = folder.GetUTF8String();
    if (!f.empty() && f != "/") {
        size_t start = 0;
        for (;;) {
            const size_t slash = f.find('/', start);
            const auto segment = Escape(f.substr(start, slash == std::string_view::npos ? slash : slash - start));
            if (!segment) return std::nullopt;
            url += *segment;
            if (slash == std::string_view::npos) break;
            url += '/';
            start = slash + 1;
        }
        url += '/';
    }
    const auto name = Escape(fileName.GetUTF8String() + ".pdf");
    if (!name) return std::nullopt;
    return url + *name;
}

bool QLSendPaths::LeavesFolder(const PMString& name) {
    const std::string& n = name.GetUTF8String();
    return n.find('/') != std::string::npos || n.find('\0') != std::string::npos || n == "." || n == "..";
}
