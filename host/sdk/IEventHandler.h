#pragma once
// The handler of the user events that reach a widget. The host dispatches
// each event to the IEventHandler (default interface ID) of the widget's
// boss. Every operation answers kTrue when it handled the event. Base class:
// CEventHandler (handles nothing). Main thread only.
//
// A plug-in may put its handler in front of a host handler: its class keeps
// the host's handler under an interface ID of its own (WidgetImplIDs.h) and
// its handler passes on what it does not handle.
#include "host/sdk/IPMUnknown.h"

class IEvent;
class IControlView;

class IEventHandler : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(309);

    virtual bool16 Activate(IEvent* e) = 0;
    virtual bool16 Deactivate(IEvent* e) = 0;
    virtual bool16 Suspend(IEvent* e) = 0;
    virtual bool16 Resume(IEvent* e) = 0;
    virtual bool16 MouseMove(IEvent* e) = 0;
    virtual bool16 MouseDrag(IEvent* e) = 0;
    virtual bool16 MouseExit(IEvent* e) = 0;
    virtual bool16 LButtonDn(IEvent* e) = 0;
    virtual bool16 RButtonDn(IEvent* e) = 0;
    virtual bool16 MButtonDn(IEvent* e) = 0;
    virtual bool16 LButtonUp(IEvent* e) = 0;
    virtual bool16 RButtonUp(IEvent* e) = 0;
    virtual bool16 MButtonUp(IEvent* e) = 0;
    virtual bool16 ButtonDblClk(IEvent* e) = 0;
    virtual bool16 ButtonTrplClk(IEvent* e) = 0;
    virtual bool16 ButtonQuadClk(IEvent* e) = 0;
    virtual bool16 ButtonQuintClk(IEvent* e) = 0;
    virtual bool16 MouseWheel(IEvent* e) = 0;
    virtual bool16 ControlCmd(IEvent* e) = 0;
    // A key went down; KeyCmd follows with the key's command (typing a
    // character into a text box happens there); KeyUp when it is released.
    virtual bool16 KeyDown(IEvent* e) = 0;
    virtual bool16 KeyCmd(IEvent* e) = 0;
    virtual bool16 KeyUp(IEvent* e) = 0;
    virtual bool16 TabletEvent(IEvent* e) = 0;
    virtual bool16 GestureEvent(IEvent* e) = 0;
    virtual bool16 TouchEvent(IEvent* e) = 0;

    // Key focus.
    virtual bool16 PreGetKeyFocus(IEvent* e) = 0;
    virtual bool16 PostGetKeyFocus(IEvent* e) = 0;
    virtual bool16 PreGiveUpKeyFocus(IEvent* e) = 0;
    virtual bool16 PostGiveUpKeyFocus(IEvent* e) = 0;
    virtual bool16 WillingToGiveUpKeyFocus(IEvent* e) = 0;
    virtual bool16 SuspendKeyFocus(IEvent* e) = 0;
    virtual bool16 ResumeKeyFocus(IEvent* e) = 0;
    virtual bool16 CanHaveKeyFocus() const = 0;
    virtual bool16 WantsTabKeyFocus() const = 0;

    // The view the handler handles events for (set by the host; not owned).
    virtual void SetView(IControlView* view) = 0;
};
