/*
 * Checks an address and hands it to GIO's default-handler launch, turning any GError into the
 * error text.
 */
#include "host/app/DesktopBrowser.h"

#include <gio/gio.h>

#include <cctype>
#include <cstdlib>
#include <memory>

// For example, "mailto:x" passes at the ':' at index 6, "1http:" fails on its first character, and
// "http" has no colon, reaches the end and fails.
bool DesktopBrowser::HasScheme(const std::string& url) {
    if (url.empty() || !std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    for (size_t i = 1; i < url.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (c == ':') return true;
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return false;
}

bool DesktopBrowser::InDesktopSession() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

bool DesktopBrowser::Open(const std::string& url, std::string& error) const {
    if (!HasScheme(url)) {
        error = "the address does not begin with a scheme (such as http:)";
        return false;
    }
    // An embedded NUL would cut the address short at c_str, so such addresses are refused before
    // the launch.
    if (url.find('\0') != std::string::npos) {
        error = "the address holds a NUL character";
        return false;
    }
    GError* raw = nullptr;
    const bool started = g_app_info_launch_default_for_uri(url.c_str(), nullptr, &raw);
    // The unique_ptr frees the GError whichever way the function returns.
    const std::unique_ptr<GError, void (*)(GError*)> failure(raw, g_error_free);
    if (!started) {
        error = "no application opened the address";
        if (failure) error += std::string(": ") + failure->message;
        return false;
    }
    return true;
}
