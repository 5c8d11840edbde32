#pragma once
// The plug-in's answer to the host's document signals: relinks placed files
// while a document opens; after the open checks for a copied document,
// proposes the status change and starts the document's activity record; at
// a change of the front document books active time and logs activation and
// deactivation; before a close writes the closing entries and totals and the
// activity record into the document's XMP metadata. Main thread only.
#include "host/sdk/CResponder.h"
#include "host/sdk/UIDRef.h"

class QLUIDocResponder : public CResponder {
public:
    explicit QLUIDocResponder(Boss* boss) : CResponder(boss) {}

    void Respond(ISignalMgr* signalMgr) override;

    // Set when a document comes to the front while another one was last in
    // front; cleared when, after a close, exactly one document is open.
    static bool16 mModifyStatus;
    // The document last seen in front (invalid when none). It stays after
    // that document closes, marked as closed (IsLastDocClosed), so that the
    // next front change is still a switch away from it: the new front
    // document is logged as active and its timer restarted, while the
    // closed document gets no booking and no entry.
    static UIDRef GetLastDocRef() { return fLastDocRef; }
    static bool IsLastDocClosed() { return fLastDocClosed; }

private:
    static void FrontDocumentChanged(const UIDRef& doc, int32 now);
    // Books the time of the document left at a switch and logs it inactive,
    // unless it has closed.
    static void LeaveLastDocument(int32 now);
    static UIDRef fLastDocRef;
    static bool fLastDocClosed;
};
