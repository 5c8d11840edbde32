#pragma once
// The items of a drop-down list. Implemented by the host. Main thread only.
//
// Changes are broadcast on the widget's subject with the protocol
// IStringListControlData::kDefaultIID: kListContentsChangedMessage when the
// items change, kPopupChangeStateMessage when the selected item changes
// (IDropDownListController).
#include "host/sdk/IPMUnknown.h"
#include "host/sdk/PMString.h"

inline constexpr ClassID kPopupChangeStateMessage{1891};
inline constexpr ClassID kListContentsChangedMessage{1892};

class IStringListControlData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(307);
    // AddString's index for "at the end".
    static constexpr int32 kEnd = -1;

    virtual int32 Length() const = 0;
    // The item at `index`; "" out of range.
    virtual PMString GetString(int32 index) const = 0;
    // The index of the first item equal to `text`, or -1.
    virtual int32 GetIndex(const PMString& text) const = 0;
    // Inserts at `index` (kEnd or any index past the end: at the end).
    virtual void AddString(const PMString& text, int32 index = kEnd, bool16 invalidate = kTrue, bool16 notify = kTrue) = 0;
    // Nothing for an index out of range.
    virtual void RemoveString(int32 index, bool16 invalidate = kTrue, bool16 notify = kTrue) = 0;
    // Removes every item; the drop-down then has no selected item.
    virtual void Clear(bool16 invalidate = kTrue, bool16 notify = kTrue) = 0;
};
