#pragma once
// The fields the FTP and proxy dialogs share: the port and the login
// (authentication check box, user name, password). Both dialogs use the
// same widget IDs for them (kQLUISettings...WidgetID).
#include "host/sdk/CDialogController.h"

class IPanelControlData;

class QLSettingsDialogFields {
public:
    QLSettingsDialogFields() = delete;

    // Puts the stored login into the dialog: the box follows `authentication`
    // and enables or disables the two fields; the fields get the stored
    // texts either way.
    static void InitializeLogin(CDialogController& dialog, bool16 authentication, const PMString& userName,
                                const PMString& password);
    // Enables the user name and password fields while the box is selected.
    static void UpdateLoginFields(IPanelControlData* dialog);

    // The port field, truncated toward zero, when it holds a number from 0
    // to 65535 (blanks around it aside); false for anything else, text that
    // is not a number included.
    static bool ReadPort(const CDialogController& dialog, int32& port);

    // The checks after the host or address: the port, then, with
    // authentication selected, the user name and the password. Shows the
    // warning of the first failure and answers its widget, else
    // kDefaultWidgetId.
    static WidgetID ValidatePortAndLogin(const CDialogController& dialog);

    static bool16 AuthenticationSelected(const CDialogController& dialog);
};
