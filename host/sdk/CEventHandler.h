/*
 * Gives every IEventHandler operation a do-nothing answer, so a subclass overrides only the events
 * it handles. All the mouse, key, tablet, gesture and touch handlers answer kFalse, and so does
 * most of the key-focus group. The view set by the host is kept as a raw pointer that subclasses
 * reach through GetView.
 */
#pragma once
// Base of event handlers: handles no event (every operation answers kFalse)
// and keeps the view the host sets.
#include "host/sdk/IEventHandler.h"
#include "host/sdk/ObjectModel.h"

class CEventHandler : public CPMUnknown<IEventHandler> {
public:
    explicit CEventHandler(Boss* boss) : CPMUnknown<IEventHandler>(boss) {}

    bool16 Activate(IEvent*) override { return kFalse; }
    bool16 Deactivate(IEvent*) override { return kFalse; }
    bool16 Suspend(IEvent*) override { return kFalse; }
    bool16 Resume(IEvent*) override { return kFalse; }
    bool16 MouseMove(IEvent*) override { return kFalse; }
    bool16 MouseDrag(IEvent*) override { return kFalse; }
    bool16 MouseExit(IEvent*) override { return kFalse; }
    bool16 LButtonDn(IEvent*) override { return kFalse; }
    bool16 RButtonDn(IEvent*) override { return kFalse; }
    bool16 MButtonDn(IEvent*) override { return kFalse; }
    bool16 LButtonUp(IEvent*) override { return kFalse; }
    bool16 RButtonUp(IEvent*) override { return kFalse; }
    bool16 MButtonUp(IEvent*) override { return kFalse; }
    bool16 ButtonDblClk(IEvent*) override { return kFalse; }
    bool16 ButtonTrplClk(IEvent*) override { return kFalse; }
    bool16 ButtonQuadClk(IEvent*) override { return kFalse; }
    bool16 ButtonQuintClk(IEvent*) override { return kFalse; }
    bool16 MouseWheel(IEvent*) override { return kFalse; }
    bool16 ControlCmd(IEvent*) override { return kFalse; }
    bool16 KeyDown(IEvent*) override { return kFalse; }
    bool16 KeyCmd(IEvent*) override { return kFalse; }
    bool16 KeyUp(IEvent*) override { return kFalse; }
    bool16 TabletEvent(IEvent*) override { return kFalse; }
    bool16 GestureEvent(IEvent*) override { return kFalse; }
    bool16 TouchEvent(IEvent*) override { return kFalse; }

    bool16 PreGetKeyFocus(IEvent*) override { return kFalse; }
    bool16 PostGetKeyFocus(IEvent*) override { return kFalse; }
    bool16 PreGiveUpKeyFocus(IEvent*) override { return kFalse; }
    bool16 PostGiveUpKeyFocus(IEvent*) override { return kFalse; }
    // The one kTrue among the defaults: the handler agrees to give up key focus, so a subclass
    // that holds focus overrides this to refuse.
    bool16 WillingToGiveUpKeyFocus(IEvent*) override { return kTrue; }
    bool16 SuspendKeyFocus(IEvent*) override { return kFalse; }
    bool16 ResumeKeyFocus(IEvent*) override { return kFalse; }
    // Both this and WantsTabKeyFocus refuse focus by default, so a subclass that takes keyboard
    // input overrides both.
    bool16 CanHaveKeyFocus() const override { return kFalse; }
    bool16 WantsTabKeyFocus() const override { return kFalse; }

    // Stores the pointer only; the view is neither owned nor reference-counted here.
    void SetView(IControlView* view) override { view_ = view; }

protected:
    IControlView* GetView() const { return view_; }

private:
    // Null until SetView is called, so GetView can answer null and subclasses must check it.
    IControlView* view_ = nullptr;
};
