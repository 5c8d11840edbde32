/*
 * Wraps the host's dialog manager to open the preferences and settings dialogs, and hands the
 * settings lookups to QLWorkspace. It also trims typed text, marking each result as not to be
 * translated.
 */
#include "quillonui/prefs/QLPrefsUtils.h"

#include "host/sdk/IDialog.h"
#include "host/sdk/IDialogMgr.h"
#include "host/sdk/ISelectableDialogSwitcher.h"
#include "host/sdk/ISession.h"
#include "host/sdk/UIServices.h"
#include "quillonui/common/QLTextUtils.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/common/QLUIPlugInID.h"
#include "quillonui/settings/QLWorkspace.h"

bool16 QLPrefsUtils::ShowPrefsDialog() {
    InterfacePtr<IDialogMgr> dialogs(UIServices::QueryDialogMgr());
    if (!dialogs) return kFalse;
    InterfacePtr<IDialog> dialog(dialogs->CreatePreferencesDialog());
    InterfacePtr<ISelectableDialogSwitcher> switcher(dialog, UseDefaultIID());
    // The dialog opens only after the switch succeeds, so a missing plug-in panel never shows the
    // dialog on another page.
    if (!dialog || !switcher || !switcher->SwitchDialogPanelByID(kQLUIPrefsPanelWidgetID)) return kFalse;
    dialog->Open();
    return kTrue;
}

bool16 QLPrefsUtils::OpenSettingsDialog(RsrcID rsrc) {
    InterfacePtr<IDialogMgr> dialogs(UIServices::QueryDialogMgr());
    if (!dialogs) return kFalse;
    InterfacePtr<IDialog> dialog(
        dialogs->CreateNewDialog(RsrcSpec{QLUIPlugInID(), rsrc}, IDialog::kMovableModal));
    if (!dialog) return kFalse;
    dialog->Open();
    return kTrue;
}

InterfacePtr<IWorkspace> QLPrefsUtils::QueryWorkspace() { return QLWorkspace::Query(); }

InterfacePtr<IQLSettings> QLPrefsUtils::QuerySettings() { return QLWorkspace::QuerySettings(); }

PMString QLPrefsUtils::Strip(const PMString& text) {
    const std::string& s = text.GetUTF8String();
    const char* const blanks = " \t\r\n\f\v";
    const size_t first = s.find_first_not_of(blanks);
    // Empty or all-blank text gives an empty string. Otherwise the slice runs from the first
    // non-blank to the last, so "  ab c " keeps "ab c".
    if (first == std::string::npos) return Literal(PMString());
    return Literal(PMString(s.substr(first, s.find_last_not_of(blanks) - first + 1)));
}

PMString QLPrefsUtils::Literal(const PMString& text) { return QLTextUtils::Literal(text); }
