/*
 * Asks the installed folder-chooser sink for a path and keeps the answer for IsChosen, GetPath and
 * GetIDFile.
 */
#include "host/sdk/SDKFolderChooser.h"

#include <atomic>

namespace {
std::atomic<IFolderChooserSink*> gFolderChooserSink{nullptr};
}

IFolderChooserSink* SetFolderChooserSink(IFolderChooserSink* sink) { return gFolderChooserSink.exchange(sink); }

void SDKFolderChooser::ShowDialog() {
    // Reset first: no sink, no answer and an empty path all read as cancelled.
    chosen_ = false;
    folder_ = IDFile();
    IFolderChooserSink* sink = gFolderChooserSink.load();
    if (!sink) return;
    const std::optional<std::string> path = sink->ChooseFolder(FolderChooserRequest{title_.Shown()});
    if (!path || path->empty()) return;
    chosen_ = true;
    folder_ = IDFile(*path);
}

PMString SDKFolderChooser::GetPath() const {
    PMString path(folder_.GetPath());
    // Marked untranslatable so the path is shown as it is rather than taken as a message key.
    path.SetTranslatable(false);
    return path;
}
