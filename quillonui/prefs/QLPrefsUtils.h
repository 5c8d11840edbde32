#pragma once
// What the preferences' classes share, and the way to open them: the
// Preferences dialog on the plug-in's page (the Preferences action and the
// host program use ShowPrefsDialog), the FTP and proxy dialogs, the stored
// settings and the stripping of typed texts. Main thread only.
#include "host/sdk/HostTypes.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/PMString.h"
#include "host/sdk/RsrcSpec.h"
#include "store/api/IQLSettings.h"

class IWorkspace;

class QLPrefsUtils {
public:
    QLPrefsUtils() = delete;

    // Makes the host's Preferences dialog, switches it to the plug-in's panel
    // (kQLUIPrefsPanelWidgetID) and opens it. Answers whether it opened;
    // without the host's dialog service or the panel it does nothing.
    static bool16 ShowPrefsDialog();
    // Opens the plug-in's dialog made from the view resource `rsrc` (the FTP
    // or proxy dialog), modal over the dialog in front.
    static bool16 OpenSettingsDialog(RsrcID rsrc);

    // The session workspace and its settings; null without them.
    static InterfacePtr<IWorkspace> QueryWorkspace();
    static InterfacePtr<IQLSettings> QuerySettings();

    // The text without leading and trailing white space, not to be
    // translated.
    static PMString Strip(const PMString& text);
    // The text, not to be translated.
    static PMString Literal(const PMString& text);
};
