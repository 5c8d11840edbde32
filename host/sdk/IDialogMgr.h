#pragma once
// The host's dialog manager (UIServices::QueryDialogMgr): makes dialogs and
// keeps the open ones. Implemented by the host. Main thread only.
#include "host/sdk/IDialog.h"
#include "host/sdk/RsrcSpec.h"

class IDialogMgr : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(321);

    // A new, closed dialog made from the view resource `rsrc`, whose top
    // widget's class must derive from kDialogBoss; the resource's text is the
    // title. Owned by the caller; null when the resource is not registered or
    // does not make a dialog.
    virtual IDialog* CreateNewDialog(const RsrcSpec& rsrc, IDialog::DialogType type = IDialog::kMovableModal) = 0;
    // The host's Preferences dialog, closed, holding every registered
    // preferences panel (ResourceRegistry::RegisterPreferencesPanel) in its
    // selectable-dialog switcher (ISelectableDialogSwitcher on the dialog's
    // boss), the first panel selected. Owned by the caller.
    virtual IDialog* CreatePreferencesDialog() = 0;

    // The open dialogs, in the order they opened; the last is the front one.
    virtual int32 GetOpenDialogCount() const = 0;
    // Owned by the caller; null out of range.
    virtual IDialog* QueryNthOpenDialog(int32 index) const = 0;
    // The front dialog, owned by the caller; null when none is open.
    virtual IDialog* QueryFrontDialog() const = 0;
};
