#pragma once
// The host's IProgressBarControlData (kProgressBarControlDataImpl).
#include "host/sdk/IProgressBarControlData.h"
#include "host/sdk/ObjectModel.h"

class IControlView;
class ISubject;

class ProgressBarControlData : public CPMUnknown<IProgressBarControlData> {
public:
    explicit ProgressBarControlData(Boss* boss) : CPMUnknown<IProgressBarControlData>(boss) {}

    void SetValue(PMReal value, bool16 invalidate = kTrue, bool16 notify = kTrue) override;
    PMReal GetValue() const override { return value_; }
    void SetRange(PMReal minimum, PMReal maximum) override;
    PMReal GetMinimum() const override { return min_; }
    PMReal GetMaximum() const override { return max_; }

private:
    // The view and subject of this boss, found on first use: the idle task
    // sets the bar every 10 ms.
    IControlView* View() const;
    ISubject* Subject() const;

    mutable IControlView* view_ = nullptr;
    mutable ISubject* subject_ = nullptr;
    PMReal value_ = 0;
    PMReal min_ = 0;
    PMReal max_ = 100;
};
