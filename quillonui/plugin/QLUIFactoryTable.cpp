/*
 * Keeps the plug-in's implementations in one X-macro list, which is expanded three ways: into
 * extern declarations of the factory records, into the ordered table entries with their host base
 * names, and into an array of references kept for the linker. The table is built once, on first
 * use. Any record found in the static chain but missing from the list is added after the listed
 * ones, with an empty base.
 */
#include "quillonui/plugin/QLUIFactoryTable.h"

// Every implementation's record with the host base class or interface it
// fills, in registration order.
#define QLUI_FACTORY_RECORDS(X) \
    X(QLUIActionComponent, "CActionComponent") \
    X(QLUIDocPathsDynamicMenu, "IDynamicMenu") \
    X(QLUIStartUpShutDownProvider, "IStartupShutdownService") \
    X(QLUIActiveIdleTaskTracker, "CIdleTask") \
    X(QLUIIdleAppTracker, "CIdleTask") \
    X(QLUILayoutTrackerEH, "CEventHandler") \
    X(QLDocResponderServiceProvider, "CServiceProvider") \
    X(QLUIDocResponder, "CResponder") \
    X(QLUIPrefsPanelCreator, "CPanelCreator") \
    X(QLUIPrefsDlgController, "CDialogController") \
    X(QLUIPrefsDlgObserver, "CObserver") \
    X(QLUIPanelController, "CDialogController") \
    X(QLUIPanelObserver, "AbstractDialogObserver") \
    X(QLUIPanelResizeableCntrlView, "PalettePanelView") \
    X(QLUIPanelTVHierarchyAdapter, "ITreeViewHierarchyAdapter") \
    X(QLUIPanelTVWidgetMgr, "CTreeViewWidgetMgr") \
    X(QLUIPanelDataModel, "IQLPanelDataModel") \
    X(QLUIPanelTVObserver, "CObserver") \
    X(QLUIPanelTVSelectionObserver, "ActiveSelectionObserver") \
    X(QLUIPanelTVNodeEH, "CEventHandler") \
    X(QLUIPanelBtnsToolTip, "ITip") \
    X(QLUIIdleTask, "CIdleTask") \
    X(QLUIDialogController, "CDialogController") \
    X(QLUIDialogObserver, "CDialogObserver") \
    X(QLUIPageRangeEditBoxEH, "DVEditBoxEventHandler") \
    X(QLUITextEditBoxEH, "DVEditBoxEventHandler") \
    X(QLUIProxyDialogController, "CDialogController") \
    X(QLUIProxyDialogObserver, "CDialogObserver") \
    X(QLUIProjectDialogController, "CDialogController") \
    X(QLUIProjectDialogObserver, "CDialogObserver") \
    X(QLUINewProjectDialogController, "CDialogController") \
    X(QLUINewProjectDialogObserver, "CDialogObserver") \
    X(QLUIFTPDialogController, "CDialogController") \
    X(QLUIFTPDialogObserver, "CDialogObserver")

// Each listed implementation needs a record defined elsewhere under the name g<Impl>FactoryRecord,
// or the link fails.
#define QLUI_DECLARE_RECORD(Impl, Base) extern QLUIFactoryRecord g##Impl##FactoryRecord;
QLUI_FACTORY_RECORDS(QLUI_DECLARE_RECORD)

namespace {
std::vector<QLUIFactoryTable::Entry> MakeEntries() {
    std::vector<QLUIFactoryTable::Entry> entries = {
#define QLUI_LIST_RECORD(Impl, Base) {&g##Impl##FactoryRecord, Base},
        QLUI_FACTORY_RECORDS(QLUI_LIST_RECORD)
    };
    // A record missing from the list above is registered all the same, after
    // the listed ones, in the order of the chain.
    for (const QLUIFactoryRecord* r = QLUIFactoryRecord::First(); r; r = r->GetNext()) {
        bool listed = false;
        // Compares record pointers, so a record counts as listed only if it is the very object
        // named in the macro list.
        for (const QLUIFactoryTable::Entry& e : entries) listed = listed || e.record == r;
        // The empty base marks records that reached the table only through the chain.
        if (!listed) entries.push_back({r, ""});
    }
    return entries;
}
}  // namespace

const std::vector<QLUIFactoryTable::Entry>& QLUIFactoryTable::Entries() {
    // Built on the first call and shared afterwards, so loading and unloading walk the same
    // entries in the same order.
    static const std::vector<Entry> entries = MakeEntries();
    return entries;
}

void QLUIFactoryTable::DontDeadStrip() {
    // Nothing reads this array. Taking the records' addresses in a volatile static keeps them
    // referenced, so the linker does not drop them.
    static const QLUIFactoryRecord* volatile keep[] = {
#define QLUI_REFERENCE_RECORD(Impl, Base) &g##Impl##FactoryRecord,
        QLUI_FACTORY_RECORDS(QLUI_REFERENCE_RECORD)
    };
    (void)keep;
}
