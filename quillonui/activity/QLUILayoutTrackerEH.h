#pragma once
// The activity tracker of a layout view: the event handler in front of the
// host's layout handler on the layout view's boss (the host's handler stays
// there under IID_IQLUILAYOUTDEFAULTEH). Every operation goes on to the
// host's handler as QLForwardingEventHandler forwards it; clicks, drags,
// wheel turns, keys and getting the key focus first count as the user's
// input (UpdateActiveEntry). Main thread.
#include "quillonui/common/QLForwardingEventHandler.h"
#include "quillonui/common/QLUIID.h"

class QLUILayoutTrackerEH : public QLForwardingEventHandler {
public:
    explicit QLUILayoutTrackerEH(Boss* boss) : QLForwardingEventHandler(boss, IID_IQLUILAYOUTDEFAULTEH) {}

    // The counted operations.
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
    bool16 KeyDown(IEvent* e) override { return Count(&IEventHandler::KeyDown, e); }
    bool16 KeyCmd(IEvent* e) override { return Count(&IEventHandler::KeyCmd, e); }
    bool16 KeyUp(IEvent* e) override { return Count(&IEventHandler::KeyUp, e); }
    bool16 PostGetKeyFocus(IEvent* e) override { return Count(&IEventHandler::PostGetKeyFocus, e); }

    // Counted input: a document marked inactive becomes active again and an
    // application marked in the background is back (the idle span is not
    // counted); then the input of this tick is noted.
    static void UpdateActiveEntry();

private:
    bool16 Count(bool16 (IEventHandler::*operation)(IEvent*), IEvent* e) const {
        UpdateActiveEntry();
        return Forward(operation, e);
    }
};
