#pragma once
// Where a send puts its file: the address of the file on an FTP server, the
// check of a name given to a folder, and the percent-encoding that a path
// segment or a query value of an upload's address needs. Any thread.
#include <optional>
#include <string>
#include <string_view>

#include "host/sdk/HostTypes.h"
#include "host/sdk/PMString.h"

class QLSendPaths {
public:
    QLSendPaths() = delete;

    // `text` with every byte outside A-Z a-z 0-9 - . _ ~ percent-encoded
    // (upper-case hex digits), so that it can stand as one path segment or
    // one query value whatever it holds; plain texts pass unchanged. Nothing
    // when the text is beyond what the encoder takes (many megabytes).
    static std::optional<std::string> Escape(std::string_view text);

    // The FTP URL of the file to create, "ftp://HOST:PORT/" followed by the
    // folder's segments and the file name with ".pdf" appended, each
    // percent-encoded as a path segment, "/" kept between the folder's
    // segments and after the folder. A folder of "" or "/" is the login
    // folder; a leading "/" stays as an empty first segment. The host goes
    // in as given. Nothing when a part cannot be encoded.
    static std::optional<std::string> FtpUrl(const PMString& host, int32 port, const PMString& folder,
                                             const PMString& fileName);

    // A name that would put the file somewhere else than the folder it is
    // meant for: one holding "/" or a NUL, or "." or "..". Composed names
    // cannot hold a separator (the file name template's forbidden characters
    // include "/" and "\"), so this only guards the path building.
    static bool LeavesFolder(const PMString& name);
};
