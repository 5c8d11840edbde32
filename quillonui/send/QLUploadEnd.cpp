#include "quillonui/send/QLUploadEnd.h"

#include "quillonui/outbox/QLOutbox.h"
#include "quillonui/send/QLSendEvents.h"
#include "quillonui/send/QLUploadNotice.h"

void QLUploadEnd::Report(const Info& info) {
    QLSendEvents::Event event;
    switch (info.result) {
        case Info::kSent:
            event.kind = QLSendEvents::Event::kSent;
            break;
        case Info::kFailed:
            event.kind = QLSendEvents::Event::kFailed;
            break;
        case Info::kCancelled:
            event.kind = QLSendEvents::Event::kCancelled;
            break;
    }
    event.target = info.target;
    event.file = QLSendEvents::FileName(info.file);
    QLSendEvents::Record(event);
    // The notification first: the outbox may start the next queued retry,
    // which changes the upload values this report was made from.
    QLUploadNotice::UploadEnded(info);
    QLOutbox::UploadEnded(info);
}
