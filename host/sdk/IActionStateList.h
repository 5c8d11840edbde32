#pragma once
// The actions whose states the host asks an action component for
// (IActionComponent::UpdateActionStates), each with its state. The host owns
// the list; it lives for the call.
#include "host/sdk/HostTypes.h"

class IActionStateList {
public:
    // States: disabled, enabled, and the check mark shown beside an item.
    static constexpr int16 kDisabled_Unselected = 0;
    static constexpr int16 kEnabledAction = 1;
    static constexpr int16 kSelectedAction = 2;

    virtual ~IActionStateList() = default;
    virtual int32 Length() const = 0;
    // The invalid action ID out of range.
    virtual ActionID GetNthAction(int32 n) const = 0;
    virtual int16 GetNthActionState(int32 n) const = 0;
    // Nothing out of range.
    virtual void SetNthActionState(int32 n, int16 state) = 0;
    virtual void AddAction(ActionID action, int16 state = kEnabledAction) = 0;
};
