#pragma once
// The value of a progress bar, between its minimum and maximum (0 and 100
// unless set). Implemented by the host. Main thread only.
#include "host/sdk/IPMUnknown.h"
#include "host/sdk/PMPoint.h"

// Broadcast on the bar's subject, protocol IProgressBarControlData::kDefaultIID.
inline constexpr ClassID kProgressValueChangedMessage{1894};

class IProgressBarControlData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(327);

    // A value outside the range is held at the nearer bound.
    virtual void SetValue(PMReal value, bool16 invalidate = kTrue, bool16 notify = kTrue) = 0;
    virtual PMReal GetValue() const = 0;
    // Sets the range (a minimum above the maximum swaps them) and holds the
    // value within it.
    virtual void SetRange(PMReal minimum, PMReal maximum) = 0;
    virtual PMReal GetMinimum() const = 0;
    virtual PMReal GetMaximum() const = 0;
};
