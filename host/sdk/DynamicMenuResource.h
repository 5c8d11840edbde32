#pragma once
// A dynamic menu a plug-in declares (ResourceRegistry::RegisterDynamicMenu):
// before the host shows the menu at `menuPath` it calls RebuildMenu(action,
// widget) of the IDynamicMenu on a boss of `componentBoss`.
#include "host/sdk/PMString.h"

struct DynamicMenuResource {
    PMString menuPath{};
    ClassID componentBoss{};
    ActionID action{};
};
