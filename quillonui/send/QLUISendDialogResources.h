#pragma once
// The send dialog's view resource (kQLUISendDialogRsrcID): the options group
// with the preset and status rows, the page group with the page choice, the
// file name row, OK and Cancel. Its classes are installed with the plug-in's
// other classes (QLUIResources).
#include "host/sdk/HostTypes.h"
#include "host/sdk/ViewResource.h"

namespace QLUISendDialogResources {

// The dialog as laid out for a folder or FTP target with the status row;
// the controller lays it out for the target when it opens.
ViewResource SendDialogView();
// Registers the view under the plug-in's ID; it goes with
// ResourceRegistry::UnregisterPlugIn.
void RegisterResources(PluginID plugin);

}  // namespace QLUISendDialogResources
