/*
 * Builds upload addresses: Escape hands percent-encoding to the host's URL encoder, FtpUrl
 * assembles an FTP address from parts encoded one by one, and LeavesFolder screens a name before
 * it joins a path.
 */
#include "quillonui/net/QLSendPaths.h"

#include "host/sdk/FileUtils.h"

std::optional<std::string> QLSendPaths::Escape(std::string_view text) { return FileUtils::EscapeForURL(text); }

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
    // Only the exact names "." and ".." are refused, so "..a" passes.
    return n.find('/') != std::string::npos || n.find('\0') != std::string::npos || n == "." || n == "..";
}
