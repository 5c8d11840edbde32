#include "host/app/ProgressBarControlData.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "host/sdk/IControlView.h"
#include "host/sdk/ISubject.h"

void ProgressBarControlData::SetValue(PMReal value, bool16 invalidate, bool16 notify) {
    value_ = std::isnan(value) ? min_ : std::clamp(value, min_, max_);
    if (auto* view = Sibling<IControlView>(); view && invalidate) view->Invalidate();
    if (auto* subject = Sibling<ISubject>(); subject && notify)
        subject->Change(kProgressValueChangedMessage, IProgressBarControlData::kDefaultIID);
}

void ProgressBarControlData::SetRange(PMReal minimum, PMReal maximum) {
    if (minimum > maximum) std::swap(minimum, maximum);
    min_ = minimum;
    max_ = maximum;
    value_ = std::clamp(value_, min_, max_);
}
