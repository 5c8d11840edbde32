#pragma once
// The plug-in's way to its palette panels.
#include "host/sdk/HostTypes.h"

class IControlView;

class PalettePanelUtils {
public:
    PalettePanelUtils() = delete;

    // The view of the panel with `panelWidgetID`, owned by the caller,
    // whether the panel is shown or hidden. Null while the host has not made
    // the panel (it does so the first time the panel is shown; it then keeps
    // it until it quits) and without a user interface: callers then find
    // nothing and do nothing.
    static IControlView* QueryPanelByWidgetID(const WidgetID& panelWidgetID);
};
