// Actions and menus: a context menu rebuilt by a dynamic menu and shown to
// the host program's sink, action states, and running actions.
#include <gtest/gtest.h>

#include <string>

#include "UITestSupport.h"
#include "host/app/IMenuSink.h"
#include "host/app/UIDriver.h"
#include "host/sdk/CActionComponent.h"
#include "host/sdk/IActionManager.h"
#include "host/sdk/IActionStateList.h"
#include "host/sdk/IDynamicMenu.h"
#include "host/sdk/IMenuManager.h"
#include "host/sdk/ObjectModel.h"
#include "host/sdk/ResourceRegistry.h"
#include "host/sdk/UIServices.h"

namespace {

// Document actions count up from kFirstDoc; kBase + 9 is left free for the separator added in
// ItemsAtOnePositionShowInTheOrderAdded.
constexpr uint32 kBase = kTestPrefix + 300;
constexpr ClassID kComponentBoss{kBase + 1};
constexpr ImplementationID kComponentImpl{kBase + 1};
constexpr ImplementationID kDynamicMenuImpl{kBase + 2};
constexpr ActionID kAbout{kBase + 1};
constexpr ActionID kUpload{kBase + 2};
constexpr ActionID kRebuild{kBase + 3};
constexpr ActionID kSeparator{kBase + 8};
constexpr ActionID kFirstDoc{kBase + 10};
// Separators are added and removed under kPopupSeparators, the popup path with ":-" appended, and
// appear in the kPopup menu as "-".
const PMString kPopup("0x6c2d1kTestPopupPath");
const PMString kPopupSeparators("0x6c2d1kTestPopupPath:-");

// One entry per DoAction call, holding the action, point and widget it was run with.
struct Done {
    ActionID action;
    PMPoint where;
    IPMUnknown* widget;
};
std::vector<Done> gDone;
// gDocuments sets how many document entries RebuildMenu adds; gUploadAllowed decides Upload's
// state.
int gDocuments = 0;
bool gUploadAllowed = true;

// Like the projects panel's component: Upload follows a flag; at a mouse
// point everything is disabled unless the flag says so.
class TestComponent : public CActionComponent {
public:
    explicit TestComponent(Boss* boss) : CActionComponent(boss) {}
    void DoAction(IActiveContext*, ActionID action, const PMPoint& where, IPMUnknown* widget) override {
        gDone.push_back(Done{action, where, widget});
    }
    // Only kUpload is touched: disabled when the flag is false, while every other action keeps the
    // state the list arrived with.
    void UpdateActionStates(IActiveContext*, IActionStateList* list, const PMPoint&, IPMUnknown*) override {
        for (int32 n = 0; n < list->Length(); ++n)
            if (list->GetNthAction(n) == kUpload && !gUploadAllowed)
                list->SetNthActionState(n, IActionStateList::kDisabled_Unselected);
    }
};

// Lists gDocuments entries after a separator, like the document popup menu.
class TestDynamicMenu : public CPMUnknown<IDynamicMenu> {
public:
    explicit TestDynamicMenu(Boss* boss) : CPMUnknown<IDynamicMenu>(boss) {}
    // First drops the previous build, walking actions up from kFirstDoc until one is not valid,
    // plus the separator; then, for a non-zero count, adds the separator at 10.0 and documents at
    // 11.0, 12.0, and so on, after About (1.0) and Upload (2.0). With gDocuments 2 that gives "-",
    // Doc0.indd as kFirstDoc and Doc1.indd as kFirstDoc + 1.
    void RebuildMenu(ActionID, IPMUnknown*) override {
        InterfacePtr<IActionManager> actions(UIServices::QueryActionManager());
        InterfacePtr<IMenuManager> menus(UIServices::QueryMenuManager());
        for (uint32 id = kFirstDoc.Get(); actions->IsValidAction(ActionID(id)); ++id) {
            actions->RemoveAction(ActionID(id));
            menus->RemoveMenuItem(kPopup, ActionID(id));
        }
        menus->RemoveMenuItem(kPopupSeparators, kSeparator);
        if (gDocuments == 0) return;
        menus->AddMenuItem(kSeparator, kPopupSeparators, 10.0);
        for (int i = 0; i < gDocuments; ++i) {
            const ActionID id(kFirstDoc.Get() + static_cast<uint32>(i));
            PMString name("Doc" + std::to_string(i) + ".indd");
            // The file name is marked not translatable, so the menu shows it as built.
            name.SetTranslatable(false);
            actions->AddAction(kComponentBoss, id, name, "Test Other");
            menus->AddMenuItem(id, kPopup, 11.0 + i);
        }
    }
};

// Stands in for the host's menu display: records every request and returns choice; tests set
// choice to ActionID() when nothing is to be run.
class Sink : public IMenuSink {
public:
    ActionID ShowMenu(const MenuRequest& menu) override {
        shown.push_back(menu);
        return choice;
    }
    std::vector<MenuRequest> shown;
    ActionID choice;
};

// Component and dynamic menu share one boss; the popup is tied to that boss with kRebuild, and
// Upload is registered before About though About has the lower position.
void Install() {
    auto& om = ObjectModel::Instance();
    om.RegisterFactory(MakeFactory<TestComponent>(kComponentImpl, "kComponentImpl"));
    om.RegisterFactory(MakeFactory<TestDynamicMenu>(kDynamicMenuImpl, "kDynamicMenuImpl"));
    om.AddInterface(kComponentBoss, IActionComponent::kDefaultIID, kComponentImpl);
    om.AddInterface(kComponentBoss, IDynamicMenu::kDefaultIID, kDynamicMenuImpl);
    ResourceRegistry::RegisterAction(kTestPlugin, ActionResource{kComponentBoss, kAbout, "About Test...", "Test"});
    ResourceRegistry::RegisterAction(kTestPlugin, ActionResource{kComponentBoss, kUpload, "Upload", "Test"});
    ResourceRegistry::RegisterAction(kTestPlugin, ActionResource{kComponentBoss, kRebuild, "Documents", "Test"});
    ResourceRegistry::RegisterMenuItem(kTestPlugin, MenuItemResource{kUpload, kPopup, 2.0});
    ResourceRegistry::RegisterMenuItem(kTestPlugin, MenuItemResource{kAbout, kPopup, 1.0});
    ResourceRegistry::RegisterDynamicMenu(kTestPlugin, DynamicMenuResource{kPopup, kComponentBoss, kRebuild});
}

class Menus : public UITest {
protected:
    // Two documents and Upload enabled by default; the sink is installed so that ShowContextMenu
    // hands its menu to sink_.
    void SetUp() override {
        Install();
        gDone.clear();
        gDocuments = 2;
        gUploadAllowed = true;
        ui_->SetMenuSink(&sink_);
        menus_.reset(UIServices::QueryMenuManager());
    }
    Sink sink_;
    InterfacePtr<IMenuManager> menus_;
};

// One string per item, with "-" for separators, so tests compare whole menus at once.
std::vector<std::string> Names(const MenuRequest& menu) {
    std::vector<std::string> out;
    for (const auto& item : menu.items) out.push_back(item.separator ? "-" : item.name.GetUTF8String());
    return out;
}

TEST_F(Menus, AContextMenuIsRebuiltShownAndItsChoiceRunsWithPointAndWidget) {
    Recorder widget = Recorder::Make();  // any boss serves as the menu's widget
    // Picks Doc1.indd's action, kFirstDoc + 1; ShowContextMenu rebuilds, shows, returns that
    // choice and runs it with the point and the widget.
    sink_.choice = ActionID(kFirstDoc.Get() + 1);
    const ActionID run = menus_->ShowContextMenu(kPopup, PMPoint(40, 50), widget.observer);

    ASSERT_EQ(sink_.shown.size(), 1u);
    const auto& menu = sink_.shown[0];
    EXPECT_EQ(Names(menu), (std::vector<std::string>{"About Test...", "Upload", "-", "Doc0.indd", "Doc1.indd"}));
    EXPECT_EQ(menu.where, PMPoint(40, 50));
    EXPECT_EQ(run, ActionID(kFirstDoc.Get() + 1));
    ASSERT_EQ(gDone.size(), 1u);
    EXPECT_EQ(gDone[0].action, ActionID(kFirstDoc.Get() + 1));
    EXPECT_EQ(gDone[0].where, PMPoint(40, 50));
    EXPECT_EQ(gDone[0].widget, widget.observer.get());

    // With zero documents the rebuild removes the separator and both entries, and kFirstDoc is no
    // longer a valid action.
    gDocuments = 0;
    sink_.choice = ActionID();
    menus_->ShowContextMenu(kPopup, PMPoint(40, 50), nullptr);
    EXPECT_EQ(Names(sink_.shown[1]), (std::vector<std::string>{"About Test...", "Upload"}));
    InterfacePtr<IActionManager> actions(UIServices::QueryActionManager());
    EXPECT_FALSE(actions->IsValidAction(kFirstDoc)) << "the rebuild removed the old entries";
}

TEST_F(Menus, ItemsShowTheStatesTheirComponentGives) {
    gUploadAllowed = false;
    menus_->ShowContextMenu(kPopup, PMPoint(1, 1), nullptr);
    const auto& menu = sink_.shown.at(0);
    // Five items: About, Upload, separator, Doc0.indd and Doc1.indd; Upload is disabled by the
    // component.
    ASSERT_EQ(menu.items.size(), 5u);
    EXPECT_TRUE(menu.items[0].enabled);
    EXPECT_FALSE(menu.items[1].enabled);

    // Choosing works on the menu last shown; About runs with that menu's point (1, 1), and
    // afterwards the menu is gone.
    EXPECT_FALSE(UIDriver::ChooseMenuItem(kUpload)) << "a disabled item cannot be chosen";
    EXPECT_TRUE(UIDriver::ChooseMenuItem(kAbout));
    EXPECT_FALSE(UIDriver::ChooseMenuItem(kAbout)) << "the menu is gone once chosen";
    ASSERT_EQ(gDone.size(), 1u);
    EXPECT_EQ(gDone[0].where, PMPoint(1, 1));

    // PerformAction asks the component for the state too, so Upload fails until the flag is set
    // again; an unknown action fails.
    EXPECT_FALSE(UIDriver::PerformAction(kUpload));
    gUploadAllowed = true;
    EXPECT_TRUE(UIDriver::PerformAction(kUpload));
    EXPECT_TRUE(gDone.back().where.IsZero()) << "actions run outside a menu get the zero point";
    EXPECT_FALSE(UIDriver::PerformAction(ActionID(kBase + 99)));
}

// Items at one position show in the order they were added, separators too;
// moving an item keeps its place among them, removing and adding it again
// puts it last.
TEST_F(Menus, ItemsAtOnePositionShowInTheOrderAdded) {
    constexpr ActionID kOtherSeparator{kBase + 9};  // not one the dynamic menu removes
    gDocuments = 0;
    // The separator is added before Upload moves to 1.0, yet Upload and About keep their places
    // from Install, where Upload was registered first, so the separator shows after both.
    menus_->AddMenuItem(kOtherSeparator, kPopupSeparators, 1.0);
    menus_->AddMenuItem(kUpload, kPopup, 1.0);  // declared before About
    menus_->ShowContextMenu(kPopup, PMPoint(), nullptr);
    EXPECT_EQ(Names(sink_.shown.at(0)), (std::vector<std::string>{"Upload", "About Test...", "-"}));
    // Removing and adding About again puts it after the separator, as last at position 1.0.
    menus_->RemoveMenuItem(kPopup, kAbout);
    menus_->AddMenuItem(kAbout, kPopup, 1.0);
    menus_->ShowContextMenu(kPopup, PMPoint(), nullptr);
    EXPECT_EQ(Names(sink_.shown.at(1)), (std::vector<std::string>{"Upload", "-", "About Test..."}));
    // The separator is found under its separator path and not under the plain popup path.
    EXPECT_TRUE(menus_->HasMenuItem(kPopupSeparators, kOtherSeparator));
    EXPECT_FALSE(menus_->HasMenuItem(kPopup, kOtherSeparator));
}

TEST_F(Menus, ItemsAddedAndRemovedByHand) {
    // About is removed and Upload moves to 20.0, past Doc0.indd at 11.0, giving "-", Doc0.indd,
    // Upload.
    menus_->RemoveMenuItem(kPopup, kAbout);
    menus_->AddMenuItem(kUpload, kPopup, 20.0);
    EXPECT_FALSE(menus_->HasMenuItem(kPopup, kAbout));
    gDocuments = 1;
    menus_->ShowContextMenu(kPopup, PMPoint(), nullptr);
    EXPECT_EQ(Names(sink_.shown.at(0)), (std::vector<std::string>{"-", "Doc0.indd", "Upload"}));
}

}  // namespace
