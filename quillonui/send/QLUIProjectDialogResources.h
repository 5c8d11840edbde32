#pragma once
// The view resources of the two dialogs a send to a project group starts
// with: the project choice dialog (kQLUIProjectDialogRsrcID) and the
// new-project dialog (kQLUINewProjectDialogRsrcID). The host program
// addresses their widgets by role: "newproject" and "previousproject" (radio
// buttons), "projectname" (text box), "pages" (static text), "ok", "cancel".
#include "host/sdk/HostTypes.h"
#include "host/sdk/ViewResource.h"

namespace QLUIProjectDialogResources {

ViewResource ProjectDialogView();
ViewResource NewProjectDialogView();
// Registers both views under the plug-in's ID; they go with
// ResourceRegistry::UnregisterPlugIn.
void RegisterResources(PluginID plugin);

}  // namespace QLUIProjectDialogResources
