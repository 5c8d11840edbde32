// Part of FileUtils: URLs as readable text.
#include <glib.h>

#include <memory>

#include "host/sdk/FileUtils.h"
#include "host/sdk/URI.h"
#include "host/sdk/URIUtils.h"

namespace FileUtils {

PMString URLToPMString(const PMString& url) {
    PMString text;
    text.SetTranslatable(false);
    const URI uri(url.GetUTF8String());
    IDFile file;
    if (uri.GetScheme() == "file" && URIUtils::URIToIDFile(uri, file)) {
        // A file of this machine: the scheme, its colon and the path, without
        // the empty host part ("file:/Volumes/Images/pic 1.tif").
        text.Append("file:");
        text.Append(std::string_view(file.GetPath()));
        return text;
    }
    if (url.GetUTF8String().find('\0') != std::string::npos) {
        text.Append(url);
        return text;
    }
    std::unique_ptr<char, void (*)(void*)> decoded(g_uri_unescape_string(url.c_str(), nullptr), g_free);
    text.Append(decoded ? PMString(decoded.get()) : url);
    return text;
}

}  // namespace FileUtils
