/*
 * Declares the vector-backed action state list. Length narrows the vector's size to int32, and
 * AddAction gives new entries kEnabledAction unless a state is passed.
 */
#pragma once
// The host's IActionStateList.
#include <utility>
#include <vector>

#include "host/sdk/IActionStateList.h"

class ActionStateList final : public IActionStateList {
public:
    int32 Length() const override { return static_cast<int32>(entries_.size()); }
    ActionID GetNthAction(int32 n) const override;
    int16 GetNthActionState(int32 n) const override;
    void SetNthActionState(int32 n, int16 state) override;
    void AddAction(ActionID action, int16 state = kEnabledAction) override;

private:
    std::vector<std::pair<ActionID, int16>> entries_;
};
