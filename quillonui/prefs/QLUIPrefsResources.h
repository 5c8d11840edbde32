#pragma once
// The preferences' resources: the plug-in's panel in the host's Preferences
// dialog (kQLUIPrefsPanelRsrcID), the FTP settings dialog
// (kQLUIFTPDialogRsrcID) and the proxy settings dialog
// (kQLUIProxyDialogRsrcID), their boss classes and the texts of their
// message keys.
#include "host/sdk/HostTypes.h"
#include "host/sdk/ViewResource.h"

namespace QLUIPrefsResources {

// The panel as laid out for the "Quillon" target; its controller lays it out
// for the stored target when it opens.
ViewResource PrefsPanelView();
ViewResource FTPDialogView();
ViewResource ProxyDialogView();

void InstallClasses();
void RemoveClasses();
void InstallStrings();
// Registers the views and the preferences panel under the plug-in's ID; they
// go with ResourceRegistry::UnregisterPlugIn.
void RegisterResources(PluginID plugin);

}  // namespace QLUIPrefsResources
