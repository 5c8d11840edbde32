#include "host/sdk/CDialogController.h"
#include "quillonui/common/QLUIFactoryList.h"
#include "quillonui/common/QLUIID.h"

// The Projects panel's controller. The panel has no fields to apply; its
// buttons act through the panel's observer.
class QLUIPanelController : public CDialogController {
public:
    explicit QLUIPanelController(Boss* boss) : CDialogController(boss) {}

    void ApplyDialogFields(IActiveContext*, const WidgetID&) override {}
};

QLUI_DEFINE_FACTORY(QLUIPanelController, kQLUIPanelControllerImpl);
