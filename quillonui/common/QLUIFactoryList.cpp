#include "quillonui/common/QLUIFactoryList.h"

namespace {
const QLUIFactoryRecord*& Head() {
    static const QLUIFactoryRecord* head = nullptr;
    return head;
}
}  // namespace

QLUIFactoryRecord::QLUIFactoryRecord(const ImplementationFactory& factory) : factory_(factory), next_(Head()) {
    Head() = this;
}

const QLUIFactoryRecord* QLUIFactoryRecord::First() { return Head(); }

// Every implementation's record, in registration order.
#define QLUI_FACTORY_RECORDS(X) \
    X(QLUIActionComponent) \
    X(QLUIDocPathsDynamicMenu) \
    X(QLUIDiagnostics) \
    X(QLUIStartUpShutDownProvider) \
    X(QLDocResponderServiceProvider) \
    X(QLUIDocResponder) \
    X(QLUIDialogController) \
    X(QLUIDialogObserver) \
    X(QLUIPageRangeEditBoxEH) \
    X(QLUITextEditBoxEH) \
    X(QLUIIdleTask) \
    X(QLUIPanelController) \
    X(QLUIPanelObserver) \
    X(QLUIPanelResizeableCntrlView) \
    X(QLUIPanelTVHierarchyAdapter) \
    X(QLUIPanelTVWidgetMgr) \
    X(QLUIPanelDataModel) \
    X(QLUIPanelTVObserver) \
    X(QLUIPanelTVSelectionObserver) \
    X(QLUIPanelTVNodeEH) \
    X(QLUIPanelBtnsToolTip) \
    X(QLUIProjectDialogController) \
    X(QLUIProjectDialogObserver) \
    X(QLUINewProjectDialogController) \
    X(QLUINewProjectDialogObserver) \
    X(QLUIPrefsPanelCreator) \
    X(QLUIPrefsDlgController) \
    X(QLUIPrefsDlgObserver) \
    X(QLUIProxyDialogController) \
    X(QLUIProxyDialogObserver) \
    X(QLUIFTPDialogController) \
    X(QLUIFTPDialogObserver)

#define QLUI_DECLARE_RECORD(Impl) extern QLUIFactoryRecord g##Impl##FactoryRecord;
QLUI_FACTORY_RECORDS(QLUI_DECLARE_RECORD)

void DontDeadStrip() {
    static const QLUIFactoryRecord* volatile keep[] = {
#define QLUI_REFERENCE_RECORD(Impl) &g##Impl##FactoryRecord,
        QLUI_FACTORY_RECORDS(QLUI_REFERENCE_RECORD)
    };
    (void)keep;
}
