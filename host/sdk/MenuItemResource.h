#pragma once
// A menu item a plug-in declares (ResourceRegistry::RegisterMenuItem): an
// action at a menu path and position (a path ending in ":-" makes a
// separator; see IMenuManager).
#include "host/sdk/PMPoint.h"
#include "host/sdk/PMString.h"

struct MenuItemResource {
    ActionID action{};
    PMString menuPath{};
    PMReal position = 0;
};
