#pragma once
// Names one resource: the plug-in that registered it and its resource ID
// there (see ResourceRegistry).
#include "host/sdk/HostTypes.h"

using RsrcID = int32;

// The plug-in ID under which the host registers its own resources (its
// Preferences dialog). Plug-ins are numbered from 1 as they load.
inline constexpr PluginID kHostPlugInID{kHostPrefix};

struct RsrcSpec {
    PluginID plugin{};
    RsrcID rsrcID = 0;
    friend constexpr bool operator==(const RsrcSpec&, const RsrcSpec&) = default;
};
