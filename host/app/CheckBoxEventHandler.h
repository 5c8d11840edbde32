#pragma once
// The host's event handler of check boxes (kCheckBoxEventHandlerImpl): a
// click turns the box on or off, with notification.
#include "host/sdk/CEventHandler.h"

class CheckBoxEventHandler : public CEventHandler {
public:
    explicit CheckBoxEventHandler(Boss* boss) : CEventHandler(boss) {}

    bool16 LButtonDn(IEvent* e) override;
    bool16 LButtonUp(IEvent* e) override;
};
