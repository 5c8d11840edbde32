/*
 * Declares the string list data: items_ holds the strings in display order, and the mutators'
 * invalidate and notify flags default to true and are passed on to Changed.
 */
#pragma once
// The host's IStringListControlData (kStringListControlDataImpl).
#include <vector>

#include "host/sdk/IStringListControlData.h"
#include "host/sdk/ObjectModel.h"

class StringListControlData : public CPMUnknown<IStringListControlData> {
public:
    explicit StringListControlData(Boss* boss) : CPMUnknown<IStringListControlData>(boss) {}

    int32 Length() const override { return static_cast<int32>(items_.size()); }
    PMString GetString(int32 index) const override;
    int32 GetIndex(const PMString& text) const override;
    void AddString(const PMString& text, int32 index = kEnd, bool16 invalidate = kTrue, bool16 notify = kTrue) override;
    void RemoveString(int32 index, bool16 invalidate = kTrue, bool16 notify = kTrue) override;
    void Clear(bool16 invalidate = kTrue, bool16 notify = kTrue) override;

private:
    // Shared tail of AddString, RemoveString and Clear: invalidates the view and notifies
    // observers as the flags ask.
    void Changed(bool16 invalidate, bool16 notify);
    std::vector<PMString> items_;
};
