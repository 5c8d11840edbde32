/*
 * Turns presses of the dialog's OK and Cancel buttons into calls. Update dispatches to HandleOK or
 * HandleCancel, and both find the dialog through QueryDialog.
 */
#include "host/sdk/CDialogObserver.h"

#include "host/sdk/IActiveContext.h"
#include "host/sdk/IDialog.h"
#include "host/sdk/IDialogController.h"
#include "host/sdk/ITriStateControlData.h"
#include "host/sdk/IWidgetParent.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/StandardWidgetIDs.h"
#include "host/sdk/UIServices.h"

void CDialogObserver::AutoAttach() {
    AttachToWidget(kOKButtonWidgetID, ITriStateControlData::kDefaultIID);
    AttachToWidget(kCancelButton_WidgetID, ITriStateControlData::kDefaultIID);
}

void CDialogObserver::AutoDetach() {
    DetachFromWidget(kOKButtonWidgetID, ITriStateControlData::kDefaultIID);
    DetachFromWidget(kCancelButton_WidgetID, ITriStateControlData::kDefaultIID);
}

void CDialogObserver::Update(const ClassID& theChange, ISubject* theSubject, const PMIID& protocol, void*) {
    // Only a change to the true state on the tri-state protocol counts; other protocols and
    // messages are ignored.
    if (!(protocol == ITriStateControlData::kDefaultIID) || !(theChange == kTrueStateMessage)) return;
    const WidgetID id = GetSubjectWidgetID(theSubject);
    if (id == kOKButtonWidgetID) HandleOK();
    else if (id == kCancelButton_WidgetID) HandleCancel();
}

IDialog* CDialogObserver::QueryDialog() const {
    InterfacePtr<IDialog> dialog(This(), UseDefaultIID());
    // forget hands the held reference to the caller without releasing it, as the caller-owned
    // contract needs.
    if (dialog) return dialog.forget();
    InterfacePtr<IWidgetParent> parent(This(), UseDefaultIID());
    // Falls back to the widget-parent chain when this boss is not the dialog itself.
    return parent ? static_cast<IDialog*>(parent->QueryParentFor(IDialog::kDefaultIID)) : nullptr;
}

void CDialogObserver::HandleOK() {
    InterfacePtr<IDialog> dialog(QueryDialog());
    // Nothing happens when the dialog is missing or no longer open.
    if (!dialog || !dialog->IsOpen()) return;
    InterfacePtr<IDialogController> controller(This(), UseDefaultIID());
    // A controller on this boss wins; the dialog's boss is asked only when none is found there.
    if (!controller) controller = InterfacePtr<IDialogController>(dialog, UseDefaultIID());
    if (controller) {
        // The active context is queried once and passed to both validation and apply.
        InterfacePtr<IActiveContext> context(UIServices::QueryActiveContext());
        const WidgetID refused = controller->ValidateDialogFields(context);
        if (!(refused == kDefaultWidgetId)) {
            // Returns before Close, so the dialog stays open with the refused field selected.
            dialog->SetSelectedWidget(refused);
            return;
        }
        controller->ApplyDialogFields(context, kOKButtonWidgetID);
    }
    dialog->Close();
}

void CDialogObserver::HandleCancel() {
    InterfacePtr<IDialog> dialog(QueryDialog());
    if (dialog) dialog->Close();
}
