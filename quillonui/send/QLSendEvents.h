#pragma once
// What the plug-in has to say about the sends that ended: one event per
// completed send (each target), failed or cancelled background upload, kept
// until the headless host takes them; and the note the Projects panel's
// status text shows after a send (the upload progress task shows it for a
// few seconds, or until the next upload starts). Main thread only.
#include <string>
#include <vector>

#include "quillonui/common/QLUploadOutcome.h"

class QLSendEvents {
public:
    QLSendEvents() = delete;

    // A send's end: its kind, its target's text as the settings store it,
    // and the file's name without its folder.
    using Event = QLUploadOutcome;

    // Keeps `event` with its file's name alone; a sent or cancelled one also
    // becomes the panel's note.
    static void Record(Event event);
    // The events kept since the last call, oldest first; none are kept after.
    static std::vector<Event> Take();

    // The panel's note ("" when there is none), and a number that changes
    // with each note set.
    static const std::string& PanelNote();
    static int PanelNoteSerial();
    static void SetPanelNote(std::string note);
    // An upload starts: the note of the last send goes.
    static void ClearPanelNote();
    // The text of the note for a completed send.
    static std::string SentNote(const std::string& target, const std::string& file);
    // The note for a cancelled upload.
    static const char* CancelledNote();
    // The name of the file at `path` (the part after the last '/').
    static std::string FileName(const std::string& path);
};
