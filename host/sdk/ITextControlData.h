#pragma once
// The text of a widget: a static text, a text box, a button's label.
// Implemented by the host. Main thread only.
#include "host/sdk/IPMUnknown.h"
#include "host/sdk/PMString.h"

// Broadcast on the widget's subject, protocol ITextControlData::kDefaultIID,
// when the text is set with notification or typed.
inline constexpr ClassID kTextChangeStateMessage{1890};

class ITextControlData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(305);

    // Sets the text; with `notify`, broadcasts kTextChangeStateMessage (also
    // when the text is unchanged).
    virtual void SetString(const PMString& text, bool16 invalidate = kTrue, bool16 notify = kTrue) = 0;
    virtual PMString GetString() const = 0;
};
