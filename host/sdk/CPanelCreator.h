#pragma once
// Base of panel creators; a subclass gives GetPanelRsrcID.
#include "host/sdk/IPanelCreator.h"
#include "host/sdk/ObjectModel.h"

class CPanelCreator : public CPMUnknown<IPanelCreator> {
public:
    explicit CPanelCreator(Boss* boss) : CPMUnknown<IPanelCreator>(boss) {}
};
