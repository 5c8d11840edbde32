#include "host/sdk/CPanelCreator.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/common/QLUIFactoryList.h"

// Names the plug-in's panel that the host places in its Preferences dialog.
class QLUIPrefsPanelCreator : public CPanelCreator {
public:
    explicit QLUIPrefsPanelCreator(Boss* boss) : CPanelCreator(boss) {}

    // IPanelCreator
    RsrcID GetPanelRsrcID() const override { return kQLUIPrefsPanelRsrcID; }
};

QLUI_DEFINE_FACTORY(QLUIPrefsPanelCreator, kQLUIPrefsPanelCreatorImpl);
