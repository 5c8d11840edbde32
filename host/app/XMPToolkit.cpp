/*
 * The library is started once per process, and a failed start is never retried.
 */
#include "host/app/XMPToolkit.h"

#include <iostream>
#include <mutex>

bool XMPToolkit::Start() {
    static std::once_flag once;
    static bool started = false;
    std::call_once(once, [] { started = xmp_init(); });
    return started;
}

// captured_ is declared before previous_, so it exists when cerr is pointed at its buffer.
XMPToolkit::Guard::Guard() : previous_(std::cerr.rdbuf(captured_.rdbuf())) {}

XMPToolkit::Guard::~Guard() { std::cerr.rdbuf(previous_); }

std::string XMPToolkit::Guard::Reason() const {
    std::string text = captured_.str();
    // The last line the library wrote.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // Keeps only the last line: "a\nb\n" gives "b".
    if (const auto nl = text.find_last_of('\n'); nl != std::string::npos) text.erase(0, nl + 1);
    if (!text.empty()) return text;
    return "XMP error " + std::to_string(xmp_get_error());
}
