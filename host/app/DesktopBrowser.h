#pragma once
// Starts the desktop's web browser on an address: the application the
// desktop registers for the address's scheme (GIO's default handler, from
// the desktop entries and mimeapps.list of the XDG folders; no opener
// program such as xdg-open is needed). GIO hands the address to that
// application as one argument of an argument vector, never through a shell,
// so nothing in the address is taken as a command. Only addresses that
// begin with a scheme ("http:", "https:", ...) are handed on, so an address
// can never pass as an option of the application. The application runs on
// its own and is never waited for. Main thread.
#include <string>

class DesktopBrowser {
public:
    // Starts the scheme's default application on `url`; false with the
    // reason when the address has no scheme, no application is registered
    // for it, or the application cannot be started.
    bool Open(const std::string& url, std::string& error) const;

    // True for an address that begins with a scheme: a letter, then letters,
    // digits, "+", "-" or ".", then ":".
    static bool HasScheme(const std::string& url);
    // True when a desktop session is running (DISPLAY or WAYLAND_DISPLAY set).
    static bool InDesktopSession();
};
