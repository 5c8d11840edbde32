#pragma once
// Base of a palette panel's own view (on the panel's boss in place of the
// host's IControlView). The host calls ConstrainDimensions when the user
// resizes the panel; a subclass holds the size within its bounds. The
// panel's frame is persistent: a persistent subclass's read/write function
// calls ReadWrite.
#include "host/sdk/CControlView.h"

class IPMStream;

class PalettePanelView : public CControlView {
public:
    explicit PalettePanelView(Boss* boss) : CControlView(boss) {}

    // Reads or writes the frame's edges (as whole numbers) by the stream's
    // direction; a failed read leaves the frame unchanged.
    virtual void ReadWrite(IPMStream* stream, ImplementationID implementation);
};
