/*
 * Keeps a bounded list of send events for the host to take, plus a panel note with a change
 * counter, all in file and function-local statics. Record reduces the file to its name, sets the
 * note for sent and cancelled events, then appends the event.
 */
#include "quillonui/send/QLSendEvents.h"

#include <utility>

namespace {

// Events are few (one a send) and taken after each host command; a host that
// never takes them keeps only the latest ones.
constexpr size_t kMaxKept = 100;

std::vector<QLSendEvents::Event>& Kept() {
    static std::vector<QLSendEvents::Event> events;
    return events;
}

std::string& Note() {
    static std::string note;
    return note;
}

int gNoteSerial = 0;

}  // namespace

void QLSendEvents::Record(Event event) {
    // Cutting the path first means both the note and the kept event hold the bare file name.
    event.file = FileName(event.file);
    switch (event.kind) {
        case Event::kSent:
            SetPanelNote(SentNote(event.target, event.file));
            break;
        case Event::kCancelled:
            SetPanelNote(CancelledNote());
            break;
        case Event::kFailed:
            break;  // the failure alert has said it
    }
    std::vector<Event>& events = Kept();
    // At kMaxKept the oldest event is dropped, so the 101st record pushes out the first.
    if (events.size() >= kMaxKept) events.erase(events.begin());
    events.push_back(std::move(event));
}

// exchange hands back the list and leaves an empty one in its place.
std::vector<QLSendEvents::Event> QLSendEvents::Take() { return std::exchange(Kept(), {}); }

const std::string& QLSendEvents::PanelNote() { return Note(); }

int QLSendEvents::PanelNoteSerial() { return gNoteSerial; }

void QLSendEvents::SetPanelNote(std::string note) {
    Note() = std::move(note);
    // The serial rises even when the same text is set again, so a watcher can tell a repeated
    // send; clearing leaves the serial as it is.
    ++gNoteSerial;
}

void QLSendEvents::ClearPanelNote() { Note().clear(); }

std::string QLSendEvents::SentNote(const std::string& target, const std::string& file) {
    return "Sent to " + target + ": " + file;
}

const char* QLSendEvents::CancelledNote() { return "Upload cancelled."; }

std::string QLSendEvents::FileName(const std::string& path) {
    const size_t slash = path.rfind('/');
    // Only '/' separates: "/out/a.pdf" gives "a.pdf", a path without one is kept whole, and one
    // ending in '/' gives "".
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
