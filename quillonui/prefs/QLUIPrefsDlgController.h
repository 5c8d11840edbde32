#pragma once
// The controller of the plug-in's preferences panel: fills the panel from the
// stored settings and lays it out for the send target, checks the fields on
// OK (with a trial login against the server) and stores them through
// kQLSetSettingsCmdBoss. Main thread only.
#include "host/sdk/CDialogController.h"

class QLUIPrefsDlgController : public CDialogController {
public:
    explicit QLUIPrefsDlgController(Boss* boss) : CDialogController(boss) {}

    // IDialogController
    void InitializeDialogFields(IActiveContext* context) override;
    WidgetID ValidateDialogFields(IActiveContext* context) override;
    void ApplyDialogFields(IActiveContext* context, const WidgetID& widgetId) override;

    void InitializeUserDetails();
    void InitializeSendToDetails();
    void InitializeDefaultSettings();
    void InitializeAutomaticRelinkSetting();
    void InitializeUseProxySetting();
    void InitializeChangeStatusSettings();
    // Lays the panel out for the send target named `sendTo`.
    void RearrangeDlgFields(const PMString& sendTo);
};
