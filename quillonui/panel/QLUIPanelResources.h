#pragma once
// The Projects panel's resource definitions: the boss classes of the panel,
// its tree view, rows and buttons and of the dialogs a send starts with, and
// the view resources they are made from (the panel, the row, the dialogs).
#include "host/sdk/HostTypes.h"

namespace QLUIPanelResources {

void InstallClasses();
void RemoveClasses();
// Registers the view resources and the panel under the plug-in's ID; they
// go with ResourceRegistry::UnregisterPlugIn.
void RegisterResources(PluginID plugin);

}  // namespace QLUIPanelResources
