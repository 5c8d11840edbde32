/*
 * Declares the text data: text_ holds the string, GetString returns a copy, and SetString's
 * invalidate and notify flags default to true.
 */
#pragma once
// The host's ITextControlData (kTextControlDataImpl).
#include "host/sdk/ITextControlData.h"
#include "host/sdk/ObjectModel.h"

class TextControlData : public CPMUnknown<ITextControlData> {
public:
    explicit TextControlData(Boss* boss) : CPMUnknown<ITextControlData>(boss) {}

    void SetString(const PMString& text, bool16 invalidate = kTrue, bool16 notify = kTrue) override;
    PMString GetString() const override { return text_; }

private:
    PMString text_;
};
