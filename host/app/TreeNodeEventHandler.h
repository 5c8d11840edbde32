#pragma once
// The host's default event handler of tree rows (kTreeNodeEventHandlerImpl):
// a left button down selects the row's node alone (deselect all, select,
// both with notification); a double click expands or collapses it. Other
// events are not handled.
#include "host/sdk/CEventHandler.h"

class TreeNodeEventHandler : public CEventHandler {
public:
    explicit TreeNodeEventHandler(Boss* boss) : CEventHandler(boss) {}

    bool16 LButtonDn(IEvent* e) override;
    bool16 LButtonUp(IEvent* e) override;
    bool16 ButtonDblClk(IEvent* e) override;
};
