#pragma once
// One shown row of a tree view as the host program lists it
// (UIDriver::ListRows), read from the row's node widget.
#include "host/sdk/PMString.h"
#include "host/sdk/RsrcSpec.h"

struct TreeRowDescription {
    // The root's children have depth 1.
    int32 depth = 1;
    // Whether the row's expander widget is visible, and whether the node is
    // expanded (ITreeViewMgr).
    bool expanderShown = false;
    bool expanded = false;
    // The first icon widget's resource, and the first static text's text.
    RsrcID iconRsrcID = 0;
    PluginID iconPlugin;
    PMString name;
    bool selected = false;
    // Whether the row lies in the scrolled view.
    bool inView = false;
};
