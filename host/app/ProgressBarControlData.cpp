#include "host/app/ProgressBarControlData.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "host/sdk/IControlView.h"
#include "host/sdk/ISubject.h"

void ProgressBarControlData::SetValue(PMReal value, bool16 invalidate, bool16 notify) {
    value_ = std::isnan(value) ? min_ : std::clamp(value, min_, max_);
    if (auto* view = View(); view && invalidate) view->Invalidate();
    if (auto* subject = Subject(); subject && notify)
        subject->Change(kProgressValueChangedMessage, IProgressBarControlData::kDefaultIID);
}

void ProgressBarControlData::SetRange(PMReal minimum, PMReal maximum) {
    if (minimum > maximum) std::swap(minimum, maximum);
    min_ = minimum;
    max_ = maximum;
    value_ = std::clamp(value_, min_, max_);
}

// Interfaces of the same boss live as long as this one; a missing one is
// looked for again, since a plug-in may add it to the class later.
IControlView* ProgressBarControlData::View() const {
    if (!view_) view_ = Sibling<IControlView>();
    return view_;
}

ISubject* ProgressBarControlData::Subject() const {
    if (!subject_) subject_ = Sibling<ISubject>();
    return subject_;
}
