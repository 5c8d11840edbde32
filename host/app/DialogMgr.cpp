/*
 * Builds dialogs from view resources registered in ResourceRegistry and keeps the list of open
 * dialogs. RegisterHostResources must run before CreatePreferencesDialog, which goes through
 * CreateNewDialog and then fills the dialog's panel widget with one panel per registered
 * preferences panel creator. The open list is ordered oldest first, so its last entry is the front
 * dialog. AddOpenDialog and RemoveOpenDialog maintain the list, and CloseAll empties it from the
 * back.
 */
#include "host/app/DialogMgr.h"

#include <algorithm>

#include "host/app/Dialog.h"
#include "host/sdk/IControlView.h"
#include "host/sdk/IPanelControlData.h"
#include "host/sdk/IPanelCreator.h"
#include "host/sdk/ISelectableDialogSwitcher.h"
#include "host/sdk/ResourceRegistry.h"
#include "host/sdk/StandardWidgetIDs.h"
#include "host/sdk/WidgetClassIDs.h"
#include "host/sdk/WidgetFactory.h"

// The dialog is 640 by 480, with the panels area above a row of buttons: OK spans x 460 to 540 and
// Cancel x 550 to 630, both at y 440 to 460, below the panels area that ends at y 420.
void DialogMgr::RegisterHostResources() {
    ViewResource prefs;
    prefs.widgetClass = kPreferencesDialogBoss;
    prefs.frame = PMRect(0, 0, 640, 480);
    prefs.text = PMString("Preferences");
    prefs.role = PMString("preferences");
    ViewResource panels;
    panels.widgetClass = kPanelWidgetBoss;
    panels.id = kPreferencesPanelsWidgetID;
    panels.role = PMString("panels");
    panels.frame = PMRect(10, 10, 630, 420);
    ViewResource ok;
    ok.widgetClass = kButtonWidgetBoss;
    ok.id = kOKButtonWidgetID;
    ok.role = PMString("ok");
    ok.text = PMString("OK");
    ok.frame = PMRect(460, 440, 540, 460);
    // Cancel starts as a copy of OK, so it keeps the button widget class; only its ID, role, text
    // and frame are replaced.
    ViewResource cancel = ok;
    cancel.id = kCancelButton_WidgetID;
    cancel.role = PMString("cancel");
    cancel.text = PMString("Cancel");
    cancel.frame = PMRect(550, 440, 630, 460);
    prefs.children = {panels, ok, cancel};
    ResourceRegistry::RegisterView(RsrcSpec{kHostPlugInID, kPreferencesDialogRsrcID}, prefs);
}

IDialog* DialogMgr::CreateNewDialog(const RsrcSpec& rsrc, IDialog::DialogType type) {
    // The result is null when no view is registered under rsrc or the created view has no IDialog.
    // The type is set only when the dialog is the host's own Dialog class, and the returned
    // pointer carries the reference that forget() takes from the local InterfacePtr.
    const auto resource = ResourceRegistry::FindView(rsrc);
    if (!resource) return nullptr;
    InterfacePtr<IControlView> view(WidgetFactory::CreateWidget(*resource, rsrc.plugin));
    InterfacePtr<IDialog> dialog(view, UseDefaultIID());
    if (!dialog) return nullptr;
    if (auto* impl = dynamic_cast<Dialog*>(dialog.get())) impl->SetDialogType(type);
    dialog->SetTitle(resource->text);
    view->Hide();  // shown when opened
    return dialog.forget();
}

IDialog* DialogMgr::CreatePreferencesDialog() {
    InterfacePtr<IDialog> dialog(CreateNewDialog(RsrcSpec{kHostPlugInID, kPreferencesDialogRsrcID}, IDialog::kModal));
    InterfacePtr<IPanelControlData> top(dialog, UseDefaultIID());
    // An early return here releases the half-built dialog through its InterfacePtr.
    if (!top) return nullptr;
    InterfacePtr<IPanelControlData> panels(top->FindWidget(kPreferencesPanelsWidgetID), UseDefaultIID());
    if (!panels) return nullptr;
    // Each registered pair names the plug-in whose resources hold the panel and the class of its
    // creator; a creator that cannot be made, or a panel widget that cannot be built, is skipped.
    for (const auto& [plugin, creatorClass] : ResourceRegistry::GetPreferencesPanels()) {
        InterfacePtr<IPanelCreator> creator(ObjectModel::Instance().CreateObject<IPanelCreator>(creatorClass));
        if (!creator) continue;
        InterfacePtr<IControlView> panel(WidgetFactory::CreateWidget(RsrcSpec{plugin, creator->GetPanelRsrcID()}));
        if (panel) panels->AddWidget(panel);
    }
    InterfacePtr<ISelectableDialogSwitcher> switcher(dialog, UseDefaultIID());
    // The first panel added is selected; with no panels, nothing is switched to.
    if (switcher && panels->Length() > 0) switcher->SwitchDialogPanelByID(panels->GetWidget(0)->GetWidgetID());
    return dialog.forget();
}

IDialog* DialogMgr::QueryNthOpenDialog(int32 index) const {
    // An index outside 0 to count-1 gives null; otherwise the caller gets its own reference and
    // must release it. QueryFrontDialog relies on this: with no open dialogs it asks for index -1
    // and gets null.
    if (index < 0 || index >= GetOpenDialogCount()) return nullptr;
    IDialog* dialog = open_[static_cast<size_t>(index)].get();
    dialog->AddRef();
    return dialog;
}

IDialog* DialogMgr::QueryFrontDialog() const { return QueryNthOpenDialog(GetOpenDialogCount() - 1); }

void DialogMgr::AddOpenDialog(IDialog* dialog) {
    // Adding the same dialog twice gives it two entries, and RemoveOpenDialog takes out only the
    // first one it finds; a dialog not in the list is ignored there.
    if (!dialog) return;
    dialog->AddRef();
    open_.emplace_back(dialog);
}

void DialogMgr::RemoveOpenDialog(IDialog* dialog) {
    auto it = std::find_if(open_.begin(), open_.end(), [&](const auto& d) { return d.get() == dialog; });
    if (it == open_.end()) return;
    InterfacePtr<IDialog> gone = std::move(*it);  // released after the list is consistent
    open_.erase(it);
}

void DialogMgr::CloseAll() {
    while (!open_.empty()) {
        // The local reference keeps the dialog alive while Close runs, in case Close takes it out
        // of the list. If it is still at the back afterwards, it is popped here so the loop does
        // not pick it again.
        InterfacePtr<IDialog> front = open_.back();
        front->Close();
        if (!open_.empty() && open_.back().get() == front.get()) open_.pop_back();  // a close that did not leave
    }
}
