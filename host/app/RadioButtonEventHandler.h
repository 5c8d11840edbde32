#pragma once
// The host's event handler of radio buttons (kRadioButtonEventHandlerImpl):
// a click turns the button on (broadcasting kTrueStateMessage, also when it
// was on already).
#include "host/sdk/CEventHandler.h"

class RadioButtonEventHandler : public CEventHandler {
public:
    explicit RadioButtonEventHandler(Boss* boss) : CEventHandler(boss) {}

    bool16 LButtonDn(IEvent* e) override;
    bool16 LButtonUp(IEvent* e) override;
};
