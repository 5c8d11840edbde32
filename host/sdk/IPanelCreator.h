#pragma once
// Names the view resource of a panel that the host places in one of its own
// dialogs (the Preferences dialog). A plug-in registers the boss class that
// carries it (ResourceRegistry::RegisterPreferencesPanel). Base class:
// CPanelCreator.
#include "host/sdk/IPMUnknown.h"
#include "host/sdk/RsrcSpec.h"

class IPanelCreator : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(326);

    // The panel's view resource ID, of the plug-in that registered the creator.
    virtual RsrcID GetPanelRsrcID() const = 0;
};
