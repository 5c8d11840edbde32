#pragma once
// Alerts shown to the user. Every alert goes to the alert sink the host (or
// a test) installs; without one, alerts are dropped and modal alerts answer
// their default button.
#include <memory>

#include "host/sdk/PMString.h"

class CAlert {
public:
    enum AlertKind { kWarning, kError, kInformation, kModal };
    // Buttons answer 1, 2 or 3 (the button's position).
    enum { kOKButton = 1, kCancelButton = 2 };
    // Icons of modal alerts.
    enum { eNoIcon = 0, eStopIcon = 1, eNoteIcon = 2, eCautionIcon = 3, eQuestionIcon = 4 };

    static void WarningAlert(const PMString& message);
    static void ErrorAlert(const PMString& message);
    static void InformationAlert(const PMString& message);
    // Shows a question with up to three buttons (empty strings leave a button
    // out) and answers the position (1 to 3) of the button chosen.
    static int16 ModalAlert(const PMString& message, const PMString& button1, const PMString& button2,
                            const PMString& button3, int16 defaultButton, int16 iconID);
};

// What the host shows: the message and button texts already translated.
struct AlertRequest {
    CAlert::AlertKind kind;
    PMString message;
    PMString buttons[3];
    int16 defaultButton = 1;
    int16 iconID = 0;
    // The untranslated texts as the caller passed them (a key for translatable ones).
    PMString messageKey;
};

class IAlertSink {
public:
    virtual ~IAlertSink() = default;
    // Shows the alert; for a modal alert answers the button chosen (1 to 3).
    virtual int16 ShowAlert(const AlertRequest& request) = 0;
};

// Installs the sink (not owned) that shows alerts; null removes it. Answers
// the previous one.
IAlertSink* SetAlertSink(IAlertSink* sink);
