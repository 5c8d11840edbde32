#pragma once
// The platform's service that shows an address in the user's default web
// browser. The address goes, as one piece of text, to the URL sink the host
// (or a test) installs; the host decides there whether and how a browser is
// started (the stand-in host's desktop opener, DesktopBrowser, starts the
// application registered for the scheme with an argument vector, never
// through a shell). Without a sink nothing opens. Main thread only for
// OpenURL; installing is atomic.
#include <string>

#include "host/sdk/PMString.h"

class IURLSink {
public:
    virtual ~IURLSink() = default;
    // Shows the address (UTF-8); kTrue when it was handed on.
    virtual bool16 OpenURL(const std::string& url) = 0;
};

// Installs the sink (not owned); null removes it. Answers the previous one.
IURLSink* SetURLSink(IURLSink* sink);

namespace URLOpener {

// Hands the address to the installed sink; kFalse without one or when the
// sink did not take it. An empty address is never handed on.
bool16 OpenInDefaultBrowser(const PMString& url);

}  // namespace URLOpener
