#pragma once
// Starts the desktop's web browser on an address: the system's opener
// ("xdg-open") with the address as its one argument, started directly from
// an argument vector, never through a shell, so nothing in the address is
// taken as a command. Only addresses that begin with a scheme ("http:",
// "https:", ...) are handed on, so an address can never pass as an option
// of the opener. The opener runs on its own; it is reaped in the
// background. Any thread.
#include <string>
#include <vector>

class DesktopBrowser {
public:
    // `program` is looked up on PATH when it holds no "/".
    explicit DesktopBrowser(std::string program = "xdg-open") : program_(std::move(program)) {}

    // Starts the opener on `url`; false with the reason when the address has
    // no scheme or the program cannot be started. With `waitForExit` the
    // call returns once the opener has ended (tests), and false when it
    // ended with a failure status.
    bool Open(const std::string& url, std::string& error, bool waitForExit = false) const;

    // True for an address that begins with a scheme: a letter, then letters,
    // digits, "+", "-" or ".", then ":".
    static bool HasScheme(const std::string& url);
    // True when a desktop session is running (DISPLAY or WAYLAND_DISPLAY set).
    static bool InDesktopSession();

private:
    std::string program_;
};
