// Palette panels: made on first show, observers attached while shown,
// buttons, resizing through the panel's own view, tooltips, and the active
// selection's observers.
#include <gtest/gtest.h>

#include <string>

#include "UITestSupport.h"
#include "host/app/UIDriver.h"
#include "host/sdk/AbstractDialogObserver.h"
#include "host/sdk/ActiveSelectionObserver.h"
#include "host/sdk/CDialogController.h"
#include "host/sdk/ITip.h"
#include "host/sdk/ITriStateControlData.h"
#include "host/sdk/ObjectModel.h"
#include "host/sdk/PalettePanelUtils.h"
#include "host/sdk/PalettePanelView.h"
#include "host/sdk/ResourceRegistry.h"
#include "host/sdk/WidgetClassIDs.h"

namespace {

// IDs count up from kBase + 1 per kind; PanelObserver logs button presses as the widget ID minus
// kBase.
constexpr uint32 kBase = kTestPrefix + 500;
constexpr WidgetID kPanelID{kBase + 1};
constexpr WidgetID kRefresh{kBase + 2};
constexpr WidgetID kLink{kBase + 3};
constexpr ClassID kPanelBoss{kBase + 1};
constexpr ClassID kTipButtonBoss{kBase + 2};
constexpr ImplementationID kViewImpl{kBase + 1};
constexpr ImplementationID kObserverImpl{kBase + 2};
constexpr ImplementationID kTipImpl{kBase + 3};
constexpr ImplementationID kControllerImpl{kBase + 4};
constexpr ImplementationID kSelectionImpl{kBase + 5};
// Its own interface ID lets the selection observer live on the panel boss beside the panel's
// IObserver.
constexpr PMIID kSelectionObserverIID{kBase + 4};
constexpr RsrcID kPanelRsrc = 3000;

std::vector<std::string> gLog;

// Width is clamped to 200..1100 and height to 200..700; for example 150 x 900 becomes 200 x 700
// and 2000 x 100 becomes 1100 x 200.
class SizedView : public PalettePanelView {
public:
    explicit SizedView(Boss* boss) : PalettePanelView(boss) {}
    PMPoint ConstrainDimensions(const PMPoint& size) const override {
        return PMPoint(std::clamp(size.X(), 200.0, 1100.0), std::clamp(size.Y(), 200.0, 700.0));
    }
};

// Like the projects panel's observer: attaches to its buttons and the
// selection observer kept under its own interface ID.
class PanelObserver : public AbstractDialogObserver {
public:
    explicit PanelObserver(Boss* boss) : AbstractDialogObserver(boss) {}
    // Logs first, then attaches to both buttons and, when the boss has it, the selection observer,
    // so selection changes reach the panel only between attach and detach; AutoDetach undoes the
    // same steps.
    void AutoAttach() override {
        gLog.push_back("attach");
        AttachToWidget(kRefresh, ITriStateControlData::kDefaultIID);
        AttachToWidget(kLink, ITriStateControlData::kDefaultIID);
        if (auto* selection = Sibling<IObserver>(kSelectionObserverIID)) selection->AutoAttach();
    }
    void AutoDetach() override {
        gLog.push_back("detach");
        DetachFromWidget(kRefresh, ITriStateControlData::kDefaultIID);
        DetachFromWidget(kLink, ITriStateControlData::kDefaultIID);
        if (auto* selection = Sibling<IObserver>(kSelectionObserverIID)) selection->AutoDetach();
    }
    // Only button presses on the tri-state protocol are logged: kRefresh gives "press 2", kLink
    // "press 3".
    void Update(const ClassID& change, ISubject* subject, const PMIID& protocol, void*) override {
        if (protocol == ITriStateControlData::kDefaultIID && change == kButtonPressedMessage)
            gLog.push_back("press " + std::to_string(GetSubjectWidgetID(subject).Get() - kBase));
    }
};

class SelectionFollower : public ActiveSelectionObserver {
public:
    // Handing the base kSelectionObserverIID matches the slot the panel boss registers it under.
    explicit SelectionFollower(Boss* boss) : ActiveSelectionObserver(boss, kSelectionObserverIID) {}

protected:
    void HandleSelectionChanged(const ISelectionMessage*) override { gLog.push_back("selection"); }
};

class PanelController : public CDialogController {
public:
    explicit PanelController(Boss* boss) : CDialogController(boss) {}
    // Its "init" is logged ahead of the observer's "attach" each time the panel is shown.
    void InitializeDialogFields(IActiveContext*) override { gLog.push_back("init"); }
    void ApplyDialogFields(IActiveContext*, const WidgetID&) override {}
};

// Both buttons use this boss, so the tip checks its own control view: "Refresh" for kRefresh, an
// empty string for any other button such as kLink.
class ButtonTip : public CPMUnknown<ITip> {
public:
    explicit ButtonTip(Boss* boss) : CPMUnknown<ITip>(boss) {}
    PMString GetTipText(const PMPoint&) override {
        auto* view = Sibling<IControlView>();
        return view && view->GetWidgetID() == kRefresh ? PMString("Refresh") : PMString();
    }
    bool16 UpdateToolTipOnMouseMove() override { return kTrue; }
};

void Install() {
    auto& om = ObjectModel::Instance();
    om.RegisterFactory(MakeFactory<SizedView>(kViewImpl, "kViewImpl"));
    om.RegisterFactory(MakeFactory<PanelObserver>(kObserverImpl, "kObserverImpl"));
    om.RegisterFactory(MakeFactory<ButtonTip>(kTipImpl, "kTipImpl"));
    om.RegisterFactory(MakeFactory<PanelController>(kControllerImpl, "kControllerImpl"));
    om.RegisterFactory(MakeFactory<SelectionFollower>(kSelectionImpl, "kSelectionImpl"));
    om.DefineClass(kPanelBoss, kPanelWidgetBoss);
    om.AddInterface(kPanelBoss, IControlView::kDefaultIID, kViewImpl);
    om.AddInterface(kPanelBoss, IObserver::kDefaultIID, kObserverImpl);
    om.AddInterface(kPanelBoss, IDialogController::kDefaultIID, kControllerImpl);
    om.AddInterface(kPanelBoss, kSelectionObserverIID, kSelectionImpl);
    om.DefineClass(kTipButtonBoss, kButtonWidgetBoss);
    om.AddInterface(kTipButtonBoss, ITip::kDefaultIID, kTipImpl);

    // Panel 300 x 400; kLink starts disabled, so pressing it fails with a message containing
    // "disabled".
    ViewResource panel{.widgetClass = kPanelBoss, .id = kPanelID, .frame = PMRect(0, 0, 300, 400)};
    panel.children = {ViewResource{.widgetClass = kTipButtonBoss, .id = kRefresh},
                      ViewResource{.widgetClass = kTipButtonBoss, .id = kLink, .enabled = false}};
    ResourceRegistry::RegisterView(RsrcSpec{kTestPlugin, kPanelRsrc}, panel);
    // Registered under kPanelID as "Projects"; the panel is made only when first shown.
    ResourceRegistry::RegisterPanel(kTestPlugin, PanelResource{kPanelID, RsrcSpec{kTestPlugin, kPanelRsrc}, "Projects"});
}

class Panels : public UITest {
protected:
    void SetUp() override {
        Install();
        gLog.clear();
    }
};

// No panel can be found before the first show.
TEST_F(Panels, APanelIsMadeOnFirstShowAndItsObserversFollowShowAndHide) {
    EXPECT_FALSE(InterfacePtr<IControlView>(PalettePanelUtils::QueryPanelByWidgetID(kPanelID)))
        << "nothing before the panel was made";
    ASSERT_TRUE(UIDriver::ShowPanel(kPanelID));
    EXPECT_EQ(gLog, (std::vector<std::string>{"init", "attach"}));
    // A second show of a shown panel logs nothing.
    ASSERT_TRUE(UIDriver::ShowPanel(kPanelID));
    EXPECT_EQ(gLog.size(), 2u) << "showing a shown panel changes nothing";

    ASSERT_TRUE(UIDriver::PressPanelWidget(kPanelID, kRefresh));
    EXPECT_EQ(gLog.back(), "press 2");
    const UIStatus disabled = UIDriver::PressPanelWidget(kPanelID, kLink);
    EXPECT_FALSE(disabled);
    EXPECT_NE(disabled.message.find("disabled"), std::string::npos) << disabled.message;

    // Hiding detaches the observers but keeps the panel: it is still found, not visible, and its
    // buttons cannot be pressed.
    ASSERT_TRUE(UIDriver::HidePanel(kPanelID));
    EXPECT_EQ(gLog.back(), "detach");
    InterfacePtr<IControlView> view(PalettePanelUtils::QueryPanelByWidgetID(kPanelID));
    ASSERT_TRUE(view) << "a hidden panel is still found";
    EXPECT_FALSE(view->IsVisible());
    EXPECT_FALSE(UIDriver::PressPanelWidget(kPanelID, kRefresh)) << "the panel is not shown";

    gLog.clear();
    // Showing again reuses the same view and logs "init" and "attach" once more; an undeclared
    // panel ID fails.
    ASSERT_TRUE(UIDriver::ShowPanel(kPanelID));
    InterfacePtr<IControlView> again(PalettePanelUtils::QueryPanelByWidgetID(kPanelID));
    EXPECT_EQ(again.get(), view.get()) << "made once";
    EXPECT_EQ(gLog, (std::vector<std::string>{"init", "attach"}));
    EXPECT_FALSE(UIDriver::ShowPanel(WidgetID(kBase + 77))) << "an undeclared panel";
}

TEST_F(Panels, TheActiveSelectionIsToldWhileThePanelIsShown) {
    // Before the panel is shown no selection observer is attached, so nothing is logged; after
    // hiding, nothing is logged either.
    ui_->NotifySelectionChanged();
    EXPECT_TRUE(gLog.empty());
    UIDriver::ShowPanel(kPanelID);
    ui_->NotifySelectionChanged();
    EXPECT_EQ(gLog.back(), "selection");
    UIDriver::HidePanel(kPanelID);
    gLog.clear();
    ui_->NotifySelectionChanged();
    EXPECT_TRUE(gLog.empty());
}

TEST_F(Panels, ResizingGoesThroughThePanelsView) {
    UIDriver::ShowPanel(kPanelID);
    // Each case is asked size and the size the view's clamp gives, checked both as the reported
    // result and as the panel frame.
    struct Case {
        PMPoint asked, taken;
    } cases[] = {{PMPoint(150, 900), PMPoint(200, 700)}, {PMPoint(500, 300), PMPoint(500, 300)},
                 {PMPoint(2000, 100), PMPoint(1100, 200)}};
    for (const auto& c : cases) {
        PMPoint taken;
        ASSERT_TRUE(UIDriver::ResizePanel(kPanelID, c.asked, taken));
        EXPECT_EQ(taken, c.taken);
        InterfacePtr<IControlView> view(PalettePanelUtils::QueryPanelByWidgetID(kPanelID));
        EXPECT_EQ(view->GetFrame().Dimensions(), c.taken);
    }
}

TEST_F(Panels, TooltipsComeFromTheWidgetsTip) {
    UIDriver::ShowPanel(kPanelID);
    PMString tip;
    ASSERT_TRUE(UIDriver::GetTipText(kPanelID, kRefresh, tip));
    EXPECT_EQ(tip, PMString("Refresh"));
    ASSERT_TRUE(UIDriver::GetTipText(kPanelID, kLink, tip));
    EXPECT_EQ(tip, PMString(""));
    // A widget ID the panel lacks makes GetTipText fail.
    EXPECT_FALSE(UIDriver::GetTipText(kPanelID, WidgetID(kBase + 99), tip));
}

}  // namespace
