#pragma once
// The controller of the FTP and the proxy settings dialogs: shows the stored
// host, port and login (and the FTP target's folder and active mode), checks
// them on OK and writes them straight into the workspace's settings (no
// command, no undo), whatever the preferences dialog does afterwards. Both
// dialogs use the same widget IDs (kQLUISettings...WidgetID); which settings
// a dialog shows is its QLLoginDialogSettings.
#include "host/sdk/CDialogController.h"
#include "quillonui/prefs/QLLoginDialogSettings.h"

class QLLoginDialogController : public CDialogController {
public:
    QLLoginDialogController(Boss* boss, const QLLoginDialogSettings& settings)
        : CDialogController(boss), settings_(settings) {}

    // IDialogController
    void InitializeDialogFields(IActiveContext* context) override;
    WidgetID ValidateDialogFields(IActiveContext* context) override;
    void ApplyDialogFields(IActiveContext* context, const WidgetID& widgetId) override;

private:
    const QLLoginDialogSettings& settings_;
};
