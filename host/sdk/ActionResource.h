#pragma once
// An action a plug-in declares (ResourceRegistry::RegisterAction): the
// component class that handles it, its ID, name and area.
#include "host/sdk/PMString.h"

struct ActionResource {
    ClassID componentBoss{};
    ActionID action{};
    PMString name{};
    PMString area{};
};
