#pragma once
// The host's event handler of text boxes (kTextEditBoxWidgetBoss), and the
// base of a plug-in's key handlers for its own text boxes. KeyCmd types the
// event's character at the end of the box's text (the backspace key removes
// the last character) with notification, so the box broadcasts
// kTextChangeStateMessage for each key; KeyDown passes, KeyUp is taken.
// A subclass that overrides KeyCmd or KeyUp calls this class's operation to
// keep the typing.
#include "host/sdk/CEventHandler.h"

class DVEditBoxEventHandler : public CEventHandler {
public:
    explicit DVEditBoxEventHandler(Boss* boss) : CEventHandler(boss) {}

    bool16 KeyDown(IEvent* e) override;
    bool16 KeyCmd(IEvent* e) override;
    bool16 KeyUp(IEvent* e) override;
    bool16 LButtonDn(IEvent* e) override;
    bool16 CanHaveKeyFocus() const override { return kTrue; }
    bool16 WantsTabKeyFocus() const override { return kTrue; }
};
