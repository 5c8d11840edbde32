#pragma once
// The host's ITriStateControlData of radio buttons
// (kRadioButtonControlDataImpl): turning one on turns the selected radio
// buttons beside it (on the same parent, normally a cluster) off first.
#include "host/app/TriStateControlData.h"

class RadioButtonControlData : public TriStateControlData {
public:
    explicit RadioButtonControlData(Boss* boss) : TriStateControlData(boss) {}

    void SetState(TriState state, bool16 invalidate = kTrue, bool16 notify = kTrue) override;
};
