// The loaded plug-in library against its registration table: every
// implementation the plug-in declares is registered under its ID offset and
// name, serves on at least one boss class, and the host creates it there on
// demand as an object of the host interface it fills.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/app/HostApplication.h"
#include "host/sdk/AbstractDialogObserver.h"
#include "host/sdk/ActiveSelectionObserver.h"
#include "host/sdk/CActionComponent.h"
#include "host/sdk/CDialogController.h"
#include "host/sdk/CDialogObserver.h"
#include "host/sdk/CEventHandler.h"
#include "host/sdk/CIdleTask.h"
#include "host/sdk/CObserver.h"
#include "host/sdk/CPanelCreator.h"
#include "host/sdk/CResponder.h"
#include "host/sdk/CServiceProvider.h"
#include "host/sdk/CTreeViewWidgetMgr.h"
#include "host/sdk/DVEditBoxEventHandler.h"
#include "host/sdk/IDynamicMenu.h"
#include "host/sdk/ISession.h"
#include "host/sdk/IStartupShutdownService.h"
#include "host/sdk/ITip.h"
#include "host/sdk/ITreeViewHierarchyAdapter.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/ObjectModel.h"
#include "host/sdk/PalettePanelView.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/panel/IQLPanelDataModel.h"
#include "quillonui/plugin/IQLDiagnostics.h"
#include "store/QLStore.h"
#include "tests/support/RecordingAlerts.h"
#include "tests/support/TempDir.h"

namespace {

struct Row {
    const char* name;
    uint32 offset;
    const char* base;
    std::function<bool(IPMUnknown*)> is;  // the object is of the base class
};

template <class Base>
std::function<bool(IPMUnknown*)> Is() {
    return [](IPMUnknown* object) { return dynamic_cast<Base*>(object) != nullptr; };
}

// The plug-in's implementations in registration order.
const std::vector<Row>& Table() {
    static const std::vector<Row> rows = {
        {"kQLUIActionComponentImpl", 0, "CActionComponent", Is<CActionComponent>()},
        {"kQLUIDocPathsDynamicMenuImpl", 17, "IDynamicMenu", Is<IDynamicMenu>()},
        {"kQLUIStartUpShutDownProviderImpl", 1, "IStartupShutdownService", Is<IStartupShutdownService>()},
        {"kQLUIActiveIdleTaskTrackerImpl", 2, "CIdleTask", Is<CIdleTask>()},
        {"kQLUIIdleAppTrackerImpl", 3, "CIdleTask", Is<CIdleTask>()},
        {"kQLUILayoutTrackerEHImpl", 4, "CEventHandler", Is<CEventHandler>()},
        {"kQLUIDocResponderServiceProviderImpl", 5, "CServiceProvider", Is<CServiceProvider>()},
        {"kQLUIDocResponderImpl", 6, "CResponder", Is<CResponder>()},
        {"kQLUIPrefsPanelCreatorImpl", 7, "CPanelCreator", Is<CPanelCreator>()},
        {"kQLUIPrefsDlgControllerImpl", 8, "CDialogController", Is<CDialogController>()},
        {"kQLUIPrefsDlgObserverImpl", 9, "CObserver", Is<CObserver>()},
        {"kQLUIPanelControllerImpl", 10, "CDialogController", Is<CDialogController>()},
        {"kQLUIPanelObserverImpl", 11, "AbstractDialogObserver", Is<AbstractDialogObserver>()},
        {"kQLUIPanelResizeableCntrlViewImpl", 12, "PalettePanelView", Is<PalettePanelView>()},
        {"kQLUIPanelTVHierarchyAdapterImpl", 13, "ITreeViewHierarchyAdapter", Is<ITreeViewHierarchyAdapter>()},
        {"kQLUIPanelTVWidgetMgrImpl", 14, "CTreeViewWidgetMgr", Is<CTreeViewWidgetMgr>()},
        {"kQLUIPanelDataModelImpl", 15, "IQLPanelDataModel", Is<IQLPanelDataModel>()},
        {"kQLUIPanelTVObserverImpl", 16, "CObserver", Is<CObserver>()},
        {"kQLUIPanelTVSelectionObserverImpl", 19, "ActiveSelectionObserver", Is<ActiveSelectionObserver>()},
        {"kQLUIPanelTVNodeEHImpl", 20, "CEventHandler", Is<CEventHandler>()},
        {"kQLUIPanelBtnsToolTipImpl", 21, "ITip", Is<ITip>()},
        {"kQLUIIdleTaskImpl", 18, "CIdleTask", Is<CIdleTask>()},
        {"kQLUIDialogControllerImpl", 22, "CDialogController", Is<CDialogController>()},
        {"kQLUIDialogObserverImpl", 23, "CDialogObserver", Is<CDialogObserver>()},
        {"kQLUIPageRangeEditBoxEHImpl", 24, "DVEditBoxEventHandler", Is<DVEditBoxEventHandler>()},
        {"kQLUITextEditBoxEHImpl", 25, "DVEditBoxEventHandler", Is<DVEditBoxEventHandler>()},
        {"kQLUIProxyDialogControllerImpl", 30, "CDialogController", Is<CDialogController>()},
        {"kQLUIProxyDialogObserverImpl", 31, "CDialogObserver", Is<CDialogObserver>()},
        {"kQLUIProjectDialogControllerImpl", 35, "CDialogController", Is<CDialogController>()},
        {"kQLUIProjectDialogObserverImpl", 36, "CDialogObserver", Is<CDialogObserver>()},
        {"kQLUINewProjectDialogControllerImpl", 37, "CDialogController", Is<CDialogController>()},
        {"kQLUINewProjectDialogObserverImpl", 38, "CDialogObserver", Is<CDialogObserver>()},
        {"kQLUIFTPDialogControllerImpl", 45, "CDialogController", Is<CDialogController>()},
        {"kQLUIFTPDialogObserverImpl", 46, "CDialogObserver", Is<CDialogObserver>()},
    };
    return rows;
}

TEST(RegistrationTable, TheHostCreatesEveryImplementationOnItsBossAsItsInterface) {
    qltest::TempDir temp("qlregistration-test");
    qltest::RecordingAlerts alerts;
    IAlertSink* previousAlerts = SetAlertSink(&alerts);
    QLStore::SetStorageFile((temp.Path() / "settings").string());
    QLStore::Register();
    {
        HostApplication host;
        std::string error;
        ASSERT_TRUE(host.LoadPlugIn(QL_PLUGIN_LIBRARY, error)) << error;
        ObjectModel& model = ObjectModel::Instance();

        // What the library reports of itself is the table, in its order.
        InterfacePtr<IQLDiagnostics> diagnostics(model.CreateObject<IQLDiagnostics>(kSessionBoss));
        ASSERT_TRUE(diagnostics);
        const std::vector<IQLDiagnostics::Implementation> reported = diagnostics->GetImplementations();
        // Thirty-four; the diagnostics answering here are the host
        // program's way in and no part of the table.
        ASSERT_EQ(Table().size(), 34u);
        ASSERT_EQ(reported.size(), Table().size());
        for (size_t i = 0; i < reported.size(); ++i) {
            EXPECT_EQ(reported[i].name, Table()[i].name);
            EXPECT_EQ(reported[i].offset, static_cast<int64>(Table()[i].offset));
            EXPECT_EQ(reported[i].base, Table()[i].base);
        }
        diagnostics.reset();

        for (const Row& row : Table()) {
            SCOPED_TRACE(row.name);
            const ImplementationID id{kQLUIPrefix + row.offset};
            EXPECT_EQ(model.FactoryName(id), row.name);
            const std::vector<ObjectModel::Placement> places = model.PlacesOf(id);
            EXPECT_FALSE(places.empty()) << "no boss class uses it";
            for (const ObjectModel::Placement& place : places) {
                InterfacePtr<IPMUnknown> object(model.CreateObject(place.cls, place.iid));
                ASSERT_TRUE(object) << "class " << place.cls.Get() << " interface " << place.iid.Get();
                EXPECT_TRUE(row.is(object.get())) << "not a " << row.base;
            }
        }
    }
    QLStore::SetStorageFile("");
    SetAlertSink(previousAlerts);
}

}  // namespace
