#pragma once
// A palette panel a plug-in declares (ResourceRegistry::RegisterPanel): its
// widget ID, the view resource it is made from and its name.
#include "host/sdk/PMString.h"
#include "host/sdk/RsrcSpec.h"

struct PanelResource {
    WidgetID panelID{};
    RsrcSpec view{};
    PMString name{};
};
