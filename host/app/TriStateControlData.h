#pragma once
// The host's ITriStateControlData of buttons and check boxes
// (kTriStateControlDataImpl), and the base of the radio buttons' one.
#include "host/sdk/ITriStateControlData.h"
#include "host/sdk/ObjectModel.h"

class TriStateControlData : public CPMUnknown<ITriStateControlData> {
public:
    explicit TriStateControlData(Boss* boss) : CPMUnknown<ITriStateControlData>(boss) {}

    void SetState(TriState state, bool16 invalidate = kTrue, bool16 notify = kTrue) override;
    TriState GetState() const override { return state_; }

private:
    TriState state_ = kUnselected;
};
