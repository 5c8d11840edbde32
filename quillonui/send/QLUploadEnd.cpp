#include "quillonui/send/QLUploadEnd.h"

#include "quillonui/outbox/QLOutbox.h"
#include "quillonui/send/QLSendEvents.h"
#include "quillonui/send/QLUploadNotice.h"

void QLUploadEnd::Report(const QLUploadOutcome& outcome) {
    QLSendEvents::Record(outcome);
    // The notification first: the outbox may start the next queued retry,
    // which changes the upload values this outcome was judged from.
    QLUploadNotice::UploadEnded(outcome);
    QLOutbox::UploadEnded(outcome);
}
