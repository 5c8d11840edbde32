#pragma once
// One widget as the host program lists it (UIDriver).
#include <string>
#include <vector>

#include "host/sdk/PMRect.h"
#include "host/sdk/PMString.h"
#include "host/sdk/RsrcSpec.h"

struct WidgetDescription {
    // Levels below the listed top widget (its own widgets: 1).
    int depth = 0;
    std::string kind;  // "button", "textbox", ... (IWidgetKind)
    PMString role;
    WidgetID id;
    bool visible = true;  // its own flag (see IControlView::IsVisible)
    bool enabled = true;
    PMRect frame;
    bool hasText = false;
    PMString text;  // translate with Shown() to display
    bool masked = false;  // a password box: text is "********" when set, else ""
    bool hasState = false;
    bool selected = false;  // a button's, radio button's or check box's state
    bool isList = false;
    std::vector<PMString> items;
    int32 selectedItem = -1;
    bool hasValue = false;
    double value = 0;  // a progress bar's
    RsrcID iconRsrcID = 0;
    PluginID iconPlugin;
};
