#pragma once
// The plug-in's ID as the host assigned it when loading the plug-in
// (kInvalidPlugin before). The plug-in object (plugin/QLUIPlugIn.cpp) keeps
// it here when the host hands it over, so that the subsystems that name the
// plug-in's resources need not reach the plug-in object. Any thread.
#include "host/sdk/HostTypes.h"

PluginID QLUIPlugInID();
// The plug-in object's side: the ID the host gave it.
void SetQLUIPlugInID(PluginID id);
