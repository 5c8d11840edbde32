#pragma once
// The selected item of a drop-down list (IStringListControlData holds the
// items). Implemented by the host. Main thread only.
#include "host/sdk/IPMUnknown.h"

class IDropDownListController : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(308);
    static constexpr int32 kNoSelection = -1;

    // Selects the item at `index` (kNoSelection: none); with `notify`,
    // broadcasts kPopupChangeStateMessage on the string list protocol. An
    // index out of range selects nothing and answers kFalse.
    virtual bool16 Select(int32 index, bool16 invalidate = kTrue, bool16 notify = kTrue) = 0;
    // The selected index, or kNoSelection (also after the items were cleared).
    virtual int32 GetSelected() const = 0;
    void Deselect(bool16 invalidate = kTrue, bool16 notify = kTrue) { Select(kNoSelection, invalidate, notify); }
};
