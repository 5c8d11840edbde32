#pragma once
// The controller of the host's Preferences dialog
// (kPreferencesDialogControllerImpl): checks every preferences panel in
// order with its own controller (the first refusal shows that panel and
// answers its widget) and applies every panel. The panels' set-up runs when
// the dialog opens, like that of every controller in a dialog.
#include "host/sdk/CDialogController.h"

class PreferencesDialogController : public CDialogController {
public:
    explicit PreferencesDialogController(Boss* boss) : CDialogController(boss) {}

    WidgetID ValidateDialogFields(IActiveContext* context) override;
    void ApplyDialogFields(IActiveContext* context, const WidgetID& widgetId) override;
};
