/*
 * Hands non-empty URLs, as UTF-8, to the sink read atomically from a global that SetURLSink swaps.
 */
#include "host/sdk/URLOpener.h"

#include <atomic>

namespace {
std::atomic<IURLSink*> gURLSink{nullptr};
}  // namespace

IURLSink* SetURLSink(IURLSink* sink) { return gURLSink.exchange(sink); }

namespace URLOpener {

bool16 OpenInDefaultBrowser(const PMString& url) {
    IURLSink* sink = gURLSink.load();
    if (!sink || url.IsEmpty()) return kFalse;
    return sink->OpenURL(url.GetUTF8String());
}

}  // namespace URLOpener
