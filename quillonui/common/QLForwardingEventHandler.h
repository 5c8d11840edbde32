#pragma once
// Base of the plug-in's event handlers that stand in front of a host
// handler on the same boss (the host's handler stays there under an
// interface ID of the plug-in). Every operation below goes on to the host's
// handler with the same arguments and answers its result; without the
// host's handler an operation does nothing more and answers kFalse.
// `SetView` keeps the view here too. A subclass overrides the operations it
// handles itself and calls Forward for the rest of their work.
//
// MouseExit, the tablet, gesture and touch events are not forwarded: they
// keep CEventHandler's behaviour. Main thread.
#include "host/sdk/CEventHandler.h"
#include "host/sdk/InterfacePtr.h"

class QLForwardingEventHandler : public CEventHandler {
public:
    // `hostHandler`: the interface ID under which the boss keeps the host's
    // handler.
    QLForwardingEventHandler(Boss* boss, PMIID hostHandler) : CEventHandler(boss), hostHandler_(hostHandler) {}

    bool16 Activate(IEvent* e) override { return Forward(&IEventHandler::Activate, e); }
    bool16 Deactivate(IEvent* e) override { return Forward(&IEventHandler::Deactivate, e); }
    bool16 Suspend(IEvent* e) override { return Forward(&IEventHandler::Suspend, e); }
    bool16 Resume(IEvent* e) override { return Forward(&IEventHandler::Resume, e); }
    bool16 MouseMove(IEvent* e) override { return Forward(&IEventHandler::MouseMove, e); }
    bool16 MouseDrag(IEvent* e) override { return Forward(&IEventHandler::MouseDrag, e); }
    bool16 LButtonDn(IEvent* e) override { return Forward(&IEventHandler::LButtonDn, e); }
    bool16 RButtonDn(IEvent* e) override { return Forward(&IEventHandler::RButtonDn, e); }
    bool16 MButtonDn(IEvent* e) override { return Forward(&IEventHandler::MButtonDn, e); }
    bool16 LButtonUp(IEvent* e) override { return Forward(&IEventHandler::LButtonUp, e); }
    bool16 RButtonUp(IEvent* e) override { return Forward(&IEventHandler::RButtonUp, e); }
    bool16 MButtonUp(IEvent* e) override { return Forward(&IEventHandler::MButtonUp, e); }
    bool16 ButtonDblClk(IEvent* e) override { return Forward(&IEventHandler::ButtonDblClk, e); }
    bool16 ButtonTrplClk(IEvent* e) override { return Forward(&IEventHandler::ButtonTrplClk, e); }
    bool16 ButtonQuadClk(IEvent* e) override { return Forward(&IEventHandler::ButtonQuadClk, e); }
    bool16 ButtonQuintClk(IEvent* e) override { return Forward(&IEventHandler::ButtonQuintClk, e); }
    bool16 MouseWheel(IEvent* e) override { return Forward(&IEventHandler::MouseWheel, e); }
    bool16 ControlCmd(IEvent* e) override { return Forward(&IEventHandler::ControlCmd, e); }
    bool16 KeyDown(IEvent* e) override { return Forward(&IEventHandler::KeyDown, e); }
    bool16 KeyCmd(IEvent* e) override { return Forward(&IEventHandler::KeyCmd, e); }
    bool16 KeyUp(IEvent* e) override { return Forward(&IEventHandler::KeyUp, e); }

    bool16 PreGetKeyFocus(IEvent* e) override { return Forward(&IEventHandler::PreGetKeyFocus, e); }
    bool16 PostGetKeyFocus(IEvent* e) override { return Forward(&IEventHandler::PostGetKeyFocus, e); }
    bool16 PreGiveUpKeyFocus(IEvent* e) override { return Forward(&IEventHandler::PreGiveUpKeyFocus, e); }
    bool16 PostGiveUpKeyFocus(IEvent* e) override { return Forward(&IEventHandler::PostGiveUpKeyFocus, e); }
    bool16 WillingToGiveUpKeyFocus(IEvent* e) override { return Forward(&IEventHandler::WillingToGiveUpKeyFocus, e); }
    bool16 SuspendKeyFocus(IEvent* e) override { return Forward(&IEventHandler::SuspendKeyFocus, e); }
    bool16 ResumeKeyFocus(IEvent* e) override { return Forward(&IEventHandler::ResumeKeyFocus, e); }
    bool16 CanHaveKeyFocus() const override;
    bool16 WantsTabKeyFocus() const override;
    void SetView(IControlView* view) override;

protected:
    // The host's handler on this boss; null when the boss lacks it.
    InterfacePtr<IEventHandler> HostHandler() const;
    // The host's handler's answer to `operation`, kFalse without it.
    bool16 Forward(bool16 (IEventHandler::*operation)(IEvent*), IEvent* e) const;

private:
    PMIID hostHandler_;
};
