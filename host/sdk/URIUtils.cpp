/*
 * Converts between absolute paths and file URIs with GLib's g_filename_to_uri and
 * g_filename_from_uri; every string GLib allocates is freed through GText.
 */
#include "host/sdk/URIUtils.h"

#include <glib.h>

#include <memory>
#include <string_view>

namespace {

struct GFree {
    void operator()(gchar* p) const { g_free(p); }
};
using GText = std::unique_ptr<gchar, GFree>;

}  // namespace

namespace URIUtils {

bool IDFileToURI(const IDFile& file, URI& uri) {
    const std::string& path = file.GetPath();
    // An embedded NUL would cut the path at c_str, so such a path is refused.
    if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos) return false;
    GError* error = nullptr;
    GText text(g_filename_to_uri(path.c_str(), nullptr, &error));
    if (error) g_error_free(error);
    if (!text) return false;
    uri.SetURI(text.get());
    return true;
}

bool URIToIDFile(const URI& uri, IDFile& file) {
    if (uri.GetScheme() != "file" || uri.GetURI().find('\0') != std::string::npos) return false;
    gchar* hostName = nullptr;
    GError* error = nullptr;
    // GLib hands back the host part in hostName, which this call must free.
    GText path(g_filename_from_uri(uri.GetURI().c_str(), &hostName, &error));
    GText host(hostName);
    if (error) g_error_free(error);
    if (!path) return false;
    if (host && std::string_view(host.get()) != "localhost") return false;
    file = IDFile(std::string(path.get()));
    return true;
}

}  // namespace URIUtils
