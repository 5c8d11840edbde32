#pragma once
// The tooltip of a widget; on the widget's boss. Main thread only.
#include "host/sdk/IPMUnknown.h"
#include "host/sdk/PMPoint.h"
#include "host/sdk/PMString.h"

class ITip : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(319);

    // The tip for the mouse at `mouseLocation` (widget coordinates); "" for none.
    virtual PMString GetTipText(const PMPoint& mouseLocation) = 0;
    // kTrue: ask GetTipText again whenever the mouse moves over the widget.
    virtual bool16 UpdateToolTipOnMouseMove() = 0;
};
