/*
 * Asks the installed save-chooser sink for a path and keeps the answer as the chooser's state,
 * which IsChosen and GetIDFile read afterwards.
 */
#include "host/sdk/SDKFileSaveChooser.h"

#include <atomic>

namespace {
std::atomic<ISaveChooserSink*> gSaveChooserSink{nullptr};
}

ISaveChooserSink* SetSaveChooserSink(ISaveChooserSink* sink) { return gSaveChooserSink.exchange(sink); }

void SDKFileSaveChooser::ShowDialog() {
    // Cleared first, so a missing sink or a cancel leaves no earlier choice behind.
    chosen_ = false;
    file_ = IDFile();
    ISaveChooserSink* sink = gSaveChooserSink.load();
    if (!sink) return;
    const std::optional<std::string> path = sink->ChooseSaveFile(SaveChooserRequest{title_.Shown(), filename_});
    if (!path || path->empty()) return;
    chosen_ = true;
    file_ = IDFile(*path);
}
