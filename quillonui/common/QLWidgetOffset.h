#pragma once
// Where a widget's parent sits in the panel or dialog that holds it, so that
// a frame given in the panel's or dialog's coordinates can be set in the
// coordinates of the widget's parent. Main thread only.
#include <functional>

#include "host/sdk/PMRect.h"

class IControlView;
class IPMUnknown;

class QLWidgetOffset {
public:
    QLWidgetOffset() = delete;

    // The sum of the tops of the widget's parents, walking up from its
    // parent and stopping before the first that `isTop` accepts (the panel
    // or dialog whose coordinates the caller uses) or that is no control
    // view. 0 for a widget on no parent.
    static PMReal ParentsTop(IControlView* widget, const std::function<bool(IPMUnknown* parent)>& isTop);
};
