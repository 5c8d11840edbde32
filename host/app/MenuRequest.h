#pragma once
// A menu as the host shows it to the host program (IMenuSink): where it was
// opened and its items in position order, each with the state its action
// component gave it.
#include <vector>

#include "host/sdk/PMPoint.h"
#include "host/sdk/PMString.h"

struct MenuRequest {
    struct Item {
        ActionID action;
        // The action's name (translate with Shown() to display it); "" for a separator.
        PMString name;
        PMReal position = 0;
        bool separator = false;
        bool enabled = false;
        bool checked = false;
    };
    PMString menuPath;
    PMPoint where;
    // The widget the menu was opened for (kInvalidWidgetID for none).
    WidgetID widgetID;
    std::vector<Item> items;
};
