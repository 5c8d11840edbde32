// The plug-in's registration as the host sees it through the loaded library:
// the implementations in their order and the library's only export.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/qlhost/QLHostTest.h"

namespace {

TEST_F(QLHostTest, ThePlugInRegistersItsImplementationsInOrder) {
    const qltest::ProcessResult r = RunScript("plugin implementations\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> expected = {
        "kQLUIActionComponentImpl offset=0 interface=CActionComponent",
        "kQLUIDocPathsDynamicMenuImpl offset=17 interface=IDynamicMenu",
        "kQLUIStartUpShutDownProviderImpl offset=1 interface=IStartupShutdownService",
        "kQLUIActiveIdleTaskTrackerImpl offset=2 interface=CIdleTask",
        "kQLUIIdleAppTrackerImpl offset=3 interface=CIdleTask",
        "kQLUILayoutTrackerEHImpl offset=4 interface=CEventHandler",
        "kQLUIDocResponderServiceProviderImpl offset=5 interface=CServiceProvider",
        "kQLUIDocResponderImpl offset=6 interface=CResponder",
        "kQLUIPrefsPanelCreatorImpl offset=7 interface=CPanelCreator",
        "kQLUIPrefsDlgControllerImpl offset=8 interface=CDialogController",
        "kQLUIPrefsDlgObserverImpl offset=9 interface=CObserver",
        "kQLUIPanelControllerImpl offset=10 interface=CDialogController",
        "kQLUIPanelObserverImpl offset=11 interface=AbstractDialogObserver",
        "kQLUIPanelResizeableCntrlViewImpl offset=12 interface=PalettePanelView",
        "kQLUIPanelTVHierarchyAdapterImpl offset=13 interface=ITreeViewHierarchyAdapter",
        "kQLUIPanelTVWidgetMgrImpl offset=14 interface=CTreeViewWidgetMgr",
        "kQLUIPanelDataModelImpl offset=15 interface=IQLPanelDataModel",
        "kQLUIPanelTVObserverImpl offset=16 interface=CObserver",
        "kQLUIPanelTVSelectionObserverImpl offset=19 interface=ActiveSelectionObserver",
        "kQLUIPanelTVNodeEHImpl offset=20 interface=CEventHandler",
        "kQLUIPanelBtnsToolTipImpl offset=21 interface=ITip",
        "kQLUIIdleTaskImpl offset=18 interface=CIdleTask",
        "kQLUIDialogControllerImpl offset=22 interface=CDialogController",
        "kQLUIDialogObserverImpl offset=23 interface=CDialogObserver",
        "kQLUIPageRangeEditBoxEHImpl offset=24 interface=DVEditBoxEventHandler",
        "kQLUITextEditBoxEHImpl offset=25 interface=DVEditBoxEventHandler",
        "kQLUIProxyDialogControllerImpl offset=30 interface=CDialogController",
        "kQLUIProxyDialogObserverImpl offset=31 interface=CDialogObserver",
        "kQLUIProjectDialogControllerImpl offset=35 interface=CDialogController",
        "kQLUIProjectDialogObserverImpl offset=36 interface=CDialogObserver",
        "kQLUINewProjectDialogControllerImpl offset=37 interface=CDialogController",
        "kQLUINewProjectDialogObserverImpl offset=38 interface=CDialogObserver",
        "kQLUIFTPDialogControllerImpl offset=45 interface=CDialogController",
        "kQLUIFTPDialogObserverImpl offset=46 interface=CDialogObserver",
    };
    EXPECT_EQ(qltest::Lines(r.out), expected);
}

TEST(PlugInLibrary, GetPlugInIsTheOnlyExport) {
    const qltest::ProcessResult r =
        qltest::ChildProcess::Run({"/usr/bin/nm", "-D", "--defined-only", "--extern-only", QL_PLUGIN_PATH}, "", {});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> names;
    for (const std::string& line : qltest::Lines(r.out)) {
        const size_t blank = line.rfind(' ');
        names.push_back(blank == std::string::npos ? line : line.substr(blank + 1));
    }
    EXPECT_EQ(names, std::vector<std::string>{"GetPlugIn"}) << r.out;
}

}  // namespace
