#pragma once
// The on/off state of a button, radio button or check box. Implemented by
// the host. Main thread only.
//
// Changes are broadcast on the widget's subject with the protocol
// ITriStateControlData::kDefaultIID. A push button is momentary: pressing it
// broadcasts kTrueStateMessage (the button-press message) and leaves it off.
// Turning a radio button on turns its selected siblings (the other radio
// buttons of its cluster) off first, each with kFalseStateMessage when
// notifying.
#include "host/sdk/IPMUnknown.h"

// The state turned (or was set) on; also the press of a push button.
inline constexpr ClassID kTrueStateMessage{1896};
inline constexpr ClassID kButtonPressedMessage = kTrueStateMessage;
inline constexpr ClassID kFalseStateMessage{1897};
inline constexpr ClassID kUnknownStateMessage{1898};

class ITriStateControlData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(306);
    enum TriState { kUnselected = 0, kSelected = 1, kUnknown = 2 };

    // With `notify`, each of these broadcasts its state's message, also when
    // the state does not change.
    virtual void SetState(TriState state, bool16 invalidate = kTrue, bool16 notify = kTrue) = 0;
    virtual TriState GetState() const = 0;
    void Select(bool16 invalidate = kTrue, bool16 notify = kTrue) { SetState(kSelected, invalidate, notify); }
    void Deselect(bool16 invalidate = kTrue, bool16 notify = kTrue) { SetState(kUnselected, invalidate, notify); }
    bool16 IsSelected() const { return GetState() == kSelected ? kTrue : kFalse; }
    bool16 IsDeselected() const { return GetState() == kUnselected ? kTrue : kFalse; }
    bool16 IsUnknown() const { return GetState() == kUnknown ? kTrue : kFalse; }
};
