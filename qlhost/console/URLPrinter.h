#pragma once
// Where the addresses the plug-in opens go (the platform's URL opener): each
// prints one line on standard output,
//
//   open url: URL
//
// and, only while the browser is on (`browser on`) and a desktop session is
// running (DISPLAY or WAYLAND_DISPLAY set), the desktop's browser is started
// on it (DesktopBrowser: an argument vector, never a shell). The browser is
// off by default, so scripts never start one. Main thread only.
#include <string>

#include "host/sdk/URLOpener.h"

class Console;

class URLPrinter final : public IURLSink {
public:
    explicit URLPrinter(Console& console) : console_(console) {}

    // IURLSink
    bool16 OpenURL(const std::string& url) override;

    void SetBrowserOn(bool on) { browserOn_ = on; }
    bool IsBrowserOn() const { return browserOn_; }

private:
    Console& console_;
    bool browserOn_ = false;
};
