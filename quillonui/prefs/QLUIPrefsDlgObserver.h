#pragma once
// The observer of the plug-in's preferences panel: follows the send target,
// the use-proxy and change-status check boxes, and the presses of the
// browse, FTP settings, proxy settings and apply-and-refresh buttons. Main
// thread only.
#include "host/sdk/AbstractDialogObserver.h"

class QLUIPrefsDlgObserver : public AbstractDialogObserver {
public:
    explicit QLUIPrefsDlgObserver(Boss* boss) : AbstractDialogObserver(boss) {}

    // IObserver
    void AutoAttach() override;
    void AutoDetach() override;
    void Update(const ClassID& theChange, ISubject* theSubject, const PMIID& protocol, void* changedBy) override;

    void UpdateProxySettingsButton(bool16 selected);
    void UpdateChangeStatusDropDown(bool16 selected);
    void UpdateSendToDetails();
    void BrowseForExportPath();
    void ShowFTPSettingsDialog();
    void ShowProxySettingsDialog();

private:
    void ApplyAndRefresh();
};
