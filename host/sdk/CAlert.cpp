/*
 * Builds one AlertRequest per alert and hands it to the single process-wide sink. The four public
 * calls differ only in kind, icon and default button, and only ModalAlert passes button texts. The
 * sink pointer is atomic, so a SetAlertSink on another thread gives either the old or the new
 * sink, never a torn pointer.
 */
#include "host/sdk/CAlert.h"

#include <atomic>

namespace {
// Null until SetAlertSink installs one; the sink is not owned here.
std::atomic<IAlertSink*> gAlertSink{nullptr};

int16 Show(CAlert::AlertKind kind, const PMString& message, const PMString* buttons, int16 defaultButton,
           int16 iconID) {
    AlertRequest r;
    r.kind = kind;
    r.messageKey = message;
    r.message = message.Shown();
    if (buttons)
        for (int i = 0; i < 3; ++i) r.buttons[i] = buttons[i].Shown();
    r.defaultButton = defaultButton;
    r.iconID = iconID;
    IAlertSink* sink = gAlertSink.load();
    // Without a sink the alert is dropped. A modal caller then gets its default button back, for
    // example 1.
    if (!sink) return defaultButton;
    return sink->ShowAlert(r);
}
}  // namespace

IAlertSink* SetAlertSink(IAlertSink* sink) { return gAlertSink.exchange(sink); }

void CAlert::WarningAlert(const PMString& m) { Show(kWarning, m, nullptr, 1, eCautionIcon); }
void CAlert::ErrorAlert(const PMString& m) { Show(kError, m, nullptr, 1, eStopIcon); }
void CAlert::InformationAlert(const PMString& m) { Show(kInformation, m, nullptr, 1, eNoteIcon); }

int16 CAlert::ModalAlert(const PMString& message, const PMString& b1, const PMString& b2, const PMString& b3,
                         int16 defaultButton, int16 iconID) {
    const PMString buttons[3] = {b1, b2, b3};
    return Show(kModal, message, buttons, defaultButton, iconID);
}
