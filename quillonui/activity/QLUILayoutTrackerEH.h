#pragma once
// The activity tracker of a layout view: the event handler in front of the
// host's layout handler on the layout view's boss (the host's handler stays
// there under IID_IQLUILAYOUTDEFAULTEH). Every operation goes on to the
// host's handler with the same arguments and answers its result; clicks,
// drags, wheel turns, keys and getting the key focus first count as the
// user's input (UpdateActiveEntry). Without the host's handler an operation
// does nothing more and answers kFalse. Main thread.
#include "host/sdk/CEventHandler.h"
#include "host/sdk/InterfacePtr.h"

class QLUILayoutTrackerEH : public CEventHandler {
public:
    explicit QLUILayoutTrackerEH(Boss* boss) : CEventHandler(boss) {}

    bool16 Activate(IEvent* e) override { return Pass(&IEventHandler::Activate, e); }
    bool16 Deactivate(IEvent* e) override { return Pass(&IEventHandler::Deactivate, e); }
    bool16 Suspend(IEvent* e) override { return Pass(&IEventHandler::Suspend, e); }
    bool16 Resume(IEvent* e) override { return Pass(&IEventHandler::Resume, e); }
    bool16 MouseMove(IEvent* e) override { return Pass(&IEventHandler::MouseMove, e); }
    bool16 MouseDrag(IEvent* e) override { return Count(&IEventHandler::MouseDrag, e); }
    bool16 LButtonDn(IEvent* e) override { return Count(&IEventHandler::LButtonDn, e); }
    bool16 RButtonDn(IEvent* e) override { return Count(&IEventHandler::RButtonDn, e); }
    bool16 MButtonDn(IEvent* e) override { return Count(&IEventHandler::MButtonDn, e); }
    bool16 LButtonUp(IEvent* e) override { return Count(&IEventHandler::LButtonUp, e); }
    bool16 RButtonUp(IEvent* e) override { return Count(&IEventHandler::RButtonUp, e); }
    bool16 MButtonUp(IEvent* e) override { return Count(&IEventHandler::MButtonUp, e); }
    bool16 ButtonDblClk(IEvent* e) override { return Count(&IEventHandler::ButtonDblClk, e); }
    bool16 ButtonTrplClk(IEvent* e) override { return Count(&IEventHandler::ButtonTrplClk, e); }
    bool16 ButtonQuadClk(IEvent* e) override { return Count(&IEventHandler::ButtonQuadClk, e); }
    bool16 ButtonQuintClk(IEvent* e) override { return Count(&IEventHandler::ButtonQuintClk, e); }
    bool16 MouseWheel(IEvent* e) override { return Count(&IEventHandler::MouseWheel, e); }
    bool16 ControlCmd(IEvent* e) override { return Pass(&IEventHandler::ControlCmd, e); }
    bool16 KeyDown(IEvent* e) override { return Count(&IEventHandler::KeyDown, e); }
    bool16 KeyCmd(IEvent* e) override { return Count(&IEventHandler::KeyCmd, e); }
    bool16 KeyUp(IEvent* e) override { return Count(&IEventHandler::KeyUp, e); }

    bool16 PreGetKeyFocus(IEvent* e) override { return Pass(&IEventHandler::PreGetKeyFocus, e); }
    bool16 PostGetKeyFocus(IEvent* e) override { return Count(&IEventHandler::PostGetKeyFocus, e); }
    bool16 PreGiveUpKeyFocus(IEvent* e) override { return Pass(&IEventHandler::PreGiveUpKeyFocus, e); }
    bool16 PostGiveUpKeyFocus(IEvent* e) override { return Pass(&IEventHandler::PostGiveUpKeyFocus, e); }
    bool16 WillingToGiveUpKeyFocus(IEvent* e) override { return Pass(&IEventHandler::WillingToGiveUpKeyFocus, e); }
    bool16 SuspendKeyFocus(IEvent* e) override { return Pass(&IEventHandler::SuspendKeyFocus, e); }
    bool16 ResumeKeyFocus(IEvent* e) override { return Pass(&IEventHandler::ResumeKeyFocus, e); }
    bool16 CanHaveKeyFocus() const override;
    bool16 WantsTabKeyFocus() const override;
    void SetView(IControlView* view) override;

    // Counted input: a document marked inactive becomes active again and an
    // application marked in the background is back (the idle span is not
    // counted); then the input of this tick is noted.
    static void UpdateActiveEntry();

private:
    // The host's layout handler on this boss; null when the class lacks it.
    InterfacePtr<IEventHandler> HostHandler() const;
    bool16 Pass(bool16 (IEventHandler::*operation)(IEvent*), IEvent* e) const;
    bool16 Count(bool16 (IEventHandler::*operation)(IEvent*), IEvent* e) const {
        UpdateActiveEntry();
        return Pass(operation, e);
    }
};
