/*
 * Holds the plug-in's ID in an atomic, kInvalidPlugin until SetQLUIPlugInID stores one.
 */
#include "quillonui/common/QLUIPlugInID.h"

#include <atomic>

namespace {

std::atomic<uint32> gPlugInID{kInvalidPlugin.Get()};

}  // namespace

PluginID QLUIPlugInID() { return PluginID(gPlugInID.load()); }

void SetQLUIPlugInID(PluginID id) { gPlugInID.store(id.Get()); }
