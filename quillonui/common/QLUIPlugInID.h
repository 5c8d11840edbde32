#pragma once
// The plug-in's ID as the host assigned it when loading the plug-in
// (kInvalidPlugin before). Answered by the plug-in object
// (plugin/QLUIPlugIn.cpp); here so that the subsystems that name the
// plug-in's resources need not include the plug-in object.
#include "host/sdk/HostTypes.h"

PluginID QLUIPlugInID();
