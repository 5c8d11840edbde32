#pragma once
// The plug-in's actions and menus: the action component's boss with the
// document popup menu's builder, the actions (About, Upload, Preferences,
// the group overview of the selected group), where the menus show them, and
// the dynamic document popup menu.
#include "host/sdk/HostTypes.h"

namespace QLUIMenuResources {

void InstallClasses();
void RemoveClasses();
// Registers the actions, menu items and the dynamic menu under the
// plug-in's ID; they go with ResourceRegistry::UnregisterPlugIn.
void RegisterResources(PluginID plugin);

}  // namespace QLUIMenuResources
