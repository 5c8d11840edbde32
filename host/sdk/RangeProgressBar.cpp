/*
 * Forwards each progress bar's life to the installed sink, tagging every call with the bar's id.
 */
#include "host/sdk/RangeProgressBar.h"

#include <atomic>

namespace {
std::atomic<IProgressSink*> gProgressSink{nullptr};
// Ids start at 1; the atomic counter gives bars made on any thread distinct ids.
std::atomic<uint64> gNextBar{1};
}  // namespace

IProgressSink* SetProgressSink(IProgressSink* sink) { return gProgressSink.exchange(sink); }

RangeProgressBar::RangeProgressBar(const PMString& title, int32 rangeMin, int32 rangeMax)
    : id_(gNextBar++), position_(rangeMin) {
    if (auto* s = gProgressSink.load()) s->Open(id_, title.Shown(), rangeMin, rangeMax);
}

RangeProgressBar::~RangeProgressBar() {
    if (auto* s = gProgressSink.load()) s->Close(id_);
}

void RangeProgressBar::SetPosition(int32 position) {
    // The position is stored even without a sink, so GetPosition still answers it.
    position_ = position;
    if (auto* s = gProgressSink.load()) s->SetPosition(id_, position);
}

void RangeProgressBar::SetTaskText(const PMString& text) {
    if (auto* s = gProgressSink.load()) s->SetTaskText(id_, text.Shown());
}
