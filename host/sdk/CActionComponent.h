#pragma once
// Base of action components: does nothing and leaves every state as the
// host set it (enabled).
#include "host/sdk/IActionComponent.h"
#include "host/sdk/ObjectModel.h"

class CActionComponent : public CPMUnknown<IActionComponent> {
public:
    explicit CActionComponent(Boss* boss) : CPMUnknown<IActionComponent>(boss) {}

    void DoAction(IActiveContext*, ActionID, const PMPoint& = PMPoint(), IPMUnknown* = nullptr) override {}
    void UpdateActionStates(IActiveContext*, IActionStateList*, const PMPoint& = PMPoint(), IPMUnknown* = nullptr) override {}
};
