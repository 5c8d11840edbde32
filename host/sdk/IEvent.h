#pragma once
// One user event as the host hands it to an event handler (IEventHandler).
// The host owns it; it lives for the call.
#include "host/sdk/PMPoint.h"

class IEvent {
public:
    enum EventType {
        kLButtonDn, kLButtonUp, kRButtonDn, kRButtonUp, kMButtonDn, kMButtonUp,
        kDoubleClick, kTripleClick, kQuadrupleClick, kQuintupleClick,
        kMouseMove, kMouseDrag, kMouseExit, kMouseWheel,
        kKeyDown, kKeyCmd, kKeyUp,
        kActivate, kDeactivate, kSuspend, kResume, kControlCmd,
        kTablet, kGesture, kTouch,
    };
    // Keys without a character of their own.
    static constexpr uint32 kBackspaceKey = 0x08;
    static constexpr uint32 kTabKey = 0x09;
    static constexpr uint32 kReturnKey = 0x0D;

    virtual ~IEvent() = default;
    virtual EventType GetType() const = 0;
    // The mouse position in screen coordinates when the event happened.
    virtual PMPoint GlobalWhere() const = 0;
    // The Unicode character of a key event (0 for other events).
    virtual uint32 GetChar() const = 0;
    virtual bool16 ShiftKeyDown() const = 0;
    virtual bool16 CmdKeyDown() const = 0;
};
