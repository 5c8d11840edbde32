#pragma once
// Base of dialog observers, with the host's handling of OK and Cancel.
// AutoAttach attaches to the dialog's OK (kOKButtonWidgetID) and Cancel
// (kCancelButton_WidgetID) buttons on the tri-state protocol; AutoDetach
// detaches. Update, on a press of:
//   OK: asks the dialog's controller (IDialogController on this boss, or on
//     the dialog's boss) to ValidateDialogFields. kDefaultWidgetId: the
//     controller's ApplyDialogFields(context, kOKButtonWidgetID) runs and the
//     dialog closes. Any other answer: the dialog selects that widget and
//     stays open. Without a controller the dialog just closes.
//   Cancel: the dialog closes; nothing is applied.
// A subclass that overrides these calls the base first.
#include "host/sdk/AbstractDialogObserver.h"

class IDialog;

class CDialogObserver : public AbstractDialogObserver {
public:
    explicit CDialogObserver(Boss* boss, PMIID asIID = IObserver::kDefaultIID) : AbstractDialogObserver(boss, asIID) {}

    void AutoAttach() override;
    void AutoDetach() override;
    void Update(const ClassID& theChange, ISubject* theSubject, const PMIID& protocol, void* changedBy) override;

protected:
    virtual void HandleOK();
    virtual void HandleCancel();
    // The dialog this observer belongs to, owned by the caller; null when none.
    IDialog* QueryDialog() const;
};
