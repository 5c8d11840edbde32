#pragma once
// The host's event handler of push buttons (kButtonEventHandlerImpl): a
// click (left button down, then up) presses the button: its tri-state data
// broadcasts kTrueStateMessage and the button is left off.
#include "host/sdk/CEventHandler.h"

class ButtonEventHandler : public CEventHandler {
public:
    explicit ButtonEventHandler(Boss* boss) : CEventHandler(boss) {}

    bool16 LButtonDn(IEvent* e) override;
    bool16 LButtonUp(IEvent* e) override;
};
