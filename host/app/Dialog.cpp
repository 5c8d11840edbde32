/*
 * Opens and closes a dialog boss. It registers the dialog with the OpenDialogList behind the
 * dialog manager and shows or hides its control view. Without a manager or a view, Open does
 * nothing.
 */
#include "host/app/Dialog.h"

#include "host/app/OpenDialogList.h"
#include "host/sdk/IDialogMgr.h"
#include "host/app/WidgetTree.h"
#include "host/sdk/IActiveContext.h"
#include "host/sdk/IControlView.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/UIServices.h"

void Dialog::Open() {
    if (open_) return;
    InterfacePtr<IDialogMgr> manager(UIServices::QueryDialogMgr());
    auto* dialogs = dynamic_cast<OpenDialogList*>(manager.get());
    auto* view = Sibling<IControlView>();
    if (!dialogs || !view) return;  // no user interface: nothing opens
    // open_ is set before the controllers are initialized, so a Close made during initialization
    // takes effect.
    open_ = kTrue;
    dialogs->AddOpenDialog(this);
    view->Show();
    InterfacePtr<IActiveContext> context(UIServices::QueryActiveContext());
    WidgetTree::InitializeControllers(view, context);
    // A controller may close the dialog while it initializes; observers are attached only if the
    // dialog is still open.
    if (open_) WidgetTree::AttachObservers(view);
}

void Dialog::Close() {
    if (!open_) return;
    AddRef();  // the manager's reference may be the last one
    open_ = kFalse;
    if (auto* view = Sibling<IControlView>()) {
        WidgetTree::DetachObservers(view);
        view->Hide();
    }
    InterfacePtr<IDialogMgr> manager(UIServices::QueryDialogMgr());
    if (auto* dialogs = dynamic_cast<OpenDialogList*>(manager.get())) dialogs->RemoveOpenDialog(this);
    // The manager pointer is dropped before Release, which may destroy this dialog.
    manager.reset();
    Release();
}
