#pragma once
// The host's own event handler of a layout view (kLayoutEventHandlerImpl on
// kLayoutWidgetBoss). It handles the clicks, drags, wheel turns and keys of
// the view (answering kTrue) and keeps the names of the last operations it
// was called with (kKept of them), in order, so that the host program and
// tests can see what reached it through a plug-in's handler in front of it.
#include <deque>
#include <string>
#include <vector>

#include "host/sdk/CEventHandler.h"

class LayoutEventHandler : public CEventHandler {
public:
    explicit LayoutEventHandler(Boss* boss) : CEventHandler(boss) {}

    bool16 Activate(IEvent*) override { return Note("Activate", kFalse); }
    bool16 Deactivate(IEvent*) override { return Note("Deactivate", kFalse); }
    bool16 Suspend(IEvent*) override { return Note("Suspend", kFalse); }
    bool16 Resume(IEvent*) override { return Note("Resume", kFalse); }
    bool16 MouseMove(IEvent*) override { return Note("MouseMove", kTrue); }
    bool16 MouseDrag(IEvent*) override { return Note("MouseDrag", kTrue); }
    bool16 MouseExit(IEvent*) override { return Note("MouseExit", kFalse); }
    bool16 LButtonDn(IEvent*) override { return Note("LButtonDn", kTrue); }
    bool16 RButtonDn(IEvent*) override { return Note("RButtonDn", kTrue); }
    bool16 MButtonDn(IEvent*) override { return Note("MButtonDn", kTrue); }
    bool16 LButtonUp(IEvent*) override { return Note("LButtonUp", kTrue); }
    bool16 RButtonUp(IEvent*) override { return Note("RButtonUp", kTrue); }
    bool16 MButtonUp(IEvent*) override { return Note("MButtonUp", kTrue); }
    bool16 ButtonDblClk(IEvent*) override { return Note("ButtonDblClk", kTrue); }
    bool16 ButtonTrplClk(IEvent*) override { return Note("ButtonTrplClk", kTrue); }
    bool16 ButtonQuadClk(IEvent*) override { return Note("ButtonQuadClk", kTrue); }
    bool16 ButtonQuintClk(IEvent*) override { return Note("ButtonQuintClk", kTrue); }
    bool16 MouseWheel(IEvent*) override { return Note("MouseWheel", kTrue); }
    bool16 ControlCmd(IEvent*) override { return Note("ControlCmd", kFalse); }
    bool16 KeyDown(IEvent*) override { return Note("KeyDown", kTrue); }
    bool16 KeyCmd(IEvent*) override { return Note("KeyCmd", kTrue); }
    bool16 KeyUp(IEvent*) override { return Note("KeyUp", kTrue); }

    bool16 PreGetKeyFocus(IEvent*) override { return Note("PreGetKeyFocus", kTrue); }
    bool16 PostGetKeyFocus(IEvent*) override { return Note("PostGetKeyFocus", kTrue); }
    bool16 PreGiveUpKeyFocus(IEvent*) override { return Note("PreGiveUpKeyFocus", kTrue); }
    bool16 PostGiveUpKeyFocus(IEvent*) override { return Note("PostGiveUpKeyFocus", kTrue); }
    bool16 WillingToGiveUpKeyFocus(IEvent*) override { return Note("WillingToGiveUpKeyFocus", kTrue); }
    bool16 SuspendKeyFocus(IEvent*) override { return Note("SuspendKeyFocus", kTrue); }
    bool16 ResumeKeyFocus(IEvent*) override { return Note("ResumeKeyFocus", kTrue); }
    bool16 CanHaveKeyFocus() const override { return kTrue; }
    bool16 WantsTabKeyFocus() const override { return kFalse; }
    void SetView(IControlView* view) override {
        Note("SetView", kFalse);
        CEventHandler::SetView(view);
    }

    static constexpr size_t kKept = 64;

    // The last operations called (at most kKept), oldest first.
    std::vector<std::string> Received() const { return {received_.begin(), received_.end()}; }
    void ClearReceived() { received_.clear(); }

private:
    bool16 Note(const char* operation, bool16 answer) {
        if (received_.size() == kKept) received_.pop_front();
        received_.push_back(operation);
        return answer;
    }

    std::deque<const char*> received_;  // the names are literals
};
