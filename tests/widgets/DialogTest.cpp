// Modal dialogs: set-up, observer attaching, OK with a refused and an
// accepted check, Cancel, key typing through a box's own key handler, and
// the Preferences dialog with a plug-in's panel.
#include <gtest/gtest.h>

#include <string>

#include "UITestSupport.h"
#include "host/app/UIDriver.h"
#include "host/sdk/CDialogController.h"
#include "host/sdk/CDialogObserver.h"
#include "host/sdk/CPanelCreator.h"
#include "host/sdk/DVEditBoxEventHandler.h"
#include "host/sdk/IDialogMgr.h"
#include "host/sdk/IPanelControlData.h"
#include "host/sdk/ISelectableDialogSwitcher.h"
#include "host/sdk/ITextControlData.h"
#include "host/sdk/ObjectModel.h"
#include "host/sdk/ResourceRegistry.h"
#include "host/sdk/StandardWidgetIDs.h"
#include "host/sdk/UIServices.h"
#include "host/sdk/WidgetClassIDs.h"

namespace {

// The class, implementation and widget IDs each count up from kBase + 1 on their own, so the same
// number appears once per kind.
constexpr uint32 kBase = kTestPrefix + 400;
constexpr ClassID kDialogBossT{kBase + 1};
constexpr ClassID kKeyBoxBoss{kBase + 2};
constexpr ClassID kPrefsPanelBoss{kBase + 3};
constexpr ClassID kPrefsCreatorBoss{kBase + 4};
constexpr ImplementationID kControllerImpl{kBase + 1};
constexpr ImplementationID kObserverImpl{kBase + 2};
constexpr ImplementationID kKeyHandlerImpl{kBase + 3};
constexpr ImplementationID kPrefsControllerImpl{kBase + 4};
constexpr ImplementationID kPrefsCreatorImpl{kBase + 5};
constexpr WidgetID kNameBox{kBase + 1};
constexpr WidgetID kPages{kBase + 2};
constexpr WidgetID kAllPages{kBase + 3};
constexpr WidgetID kRange{kBase + 4};
constexpr WidgetID kRow{kBase + 5};
constexpr WidgetID kPrefsPanel{kBase + 6};
constexpr WidgetID kPrefsUser{kBase + 7};
// The Send dialog and the preferences panel views are registered under these resource IDs in
// Install.
constexpr RsrcID kDialogRsrc = 250;
constexpr RsrcID kPrefsRsrc = 251;

// Records each hook as it runs; SetUp and the tests clear it before every step they check, so each
// expectation sees only that step's calls in call order.
std::vector<std::string> gLog;

// Set-up puts "Flyer" in the name box; validation returns kNameBox while that box is empty, which
// refuses OK and leaves the dialog open, and kDefaultWidgetId otherwise, which lets apply run.
class TestController : public CDialogController {
public:
    explicit TestController(Boss* boss) : CDialogController(boss) {}
    void InitializeDialogFields(IActiveContext*) override {
        gLog.push_back("init");
        SetTextControlData(kNameBox, "Flyer");
    }
    WidgetID ValidateDialogFields(IActiveContext*) override {
        gLog.push_back("validate");
        return GetTextControlData(kNameBox).IsEmpty() ? kNameBox : kDefaultWidgetId;
    }
    void ApplyDialogFields(IActiveContext*, const WidgetID& id) override {
        // Any selected radio other than kRange is logged as " all"; for example "Spring" with
        // Range pressed and OK gives "apply Spring range ok".
        const WidgetID pages = GetSelectedClusterWidget(kPages);
        gLog.push_back("apply " + GetTextControlData(kNameBox).GetUTF8String() + (pages == kRange ? " range" : " all") +
                       (id == kOKButtonWidgetID ? " ok" : ""));
    }
};

// Each hook calls the base first; attaching to the name box's text protocol is what makes edits of
// that box reach Update and log "text".
class TestObserver : public CDialogObserver {
public:
    explicit TestObserver(Boss* boss) : CDialogObserver(boss) {}
    void AutoAttach() override {
        CDialogObserver::AutoAttach();
        AttachToWidget(kNameBox, ITextControlData::kDefaultIID);
        gLog.push_back("attach");
    }
    void AutoDetach() override {
        CDialogObserver::AutoDetach();
        DetachFromWidget(kNameBox, ITextControlData::kDefaultIID);
        gLog.push_back("detach");
    }
    // Only text control changes are logged, so choosing a preset or pressing a radio adds nothing
    // to the log.
    void Update(const ClassID& change, ISubject* subject, const PMIID& protocol, void* by) override {
        CDialogObserver::Update(change, subject, protocol, by);
        if (protocol == ITextControlData::kDefaultIID) gLog.push_back("text");
    }
};

// Announces each key release and key command, then lets the host type.
class KeyHandler : public DVEditBoxEventHandler {
public:
    explicit KeyHandler(Boss* boss) : DVEditBoxEventHandler(boss) {}
    // Logging before handing on puts "keycmd" ahead of the "text" caused by the base handler's
    // typing, and "keyup" after both.
    bool16 KeyCmd(IEvent* e) override {
        gLog.push_back("keycmd");
        return DVEditBoxEventHandler::KeyCmd(e);
    }
    bool16 KeyUp(IEvent* e) override {
        gLog.push_back("keyup");
        return DVEditBoxEventHandler::KeyUp(e);
    }
};

// Refuses OK with kPrefsUser selected while the username box is empty; apply logs "prefs "
// followed by the typed name.
class PrefsController : public CDialogController {
public:
    explicit PrefsController(Boss* boss) : CDialogController(boss) {}
    WidgetID ValidateDialogFields(IActiveContext*) override {
        return GetTextControlData(kPrefsUser).IsEmpty() ? kPrefsUser : kDefaultWidgetId;
    }
    void ApplyDialogFields(IActiveContext*, const WidgetID&) override {
        gLog.push_back("prefs " + GetTextControlData(kPrefsUser).GetUTF8String());
    }
};

// Names the view resource the host builds the preferences panel from, registered as kPrefsRsrc in
// Install.
class PrefsCreator : public CPanelCreator {
public:
    explicit PrefsCreator(Boss* boss) : CPanelCreator(boss) {}
    RsrcID GetPanelRsrcID() const override { return kPrefsRsrc; }
};

// The role is the name UIDriver finds widgets by, such as "usertext" or "range"; text defaults to
// empty.
ViewResource Widget(ClassID cls, WidgetID id, const char* role, const char* text = "") {
    ViewResource r;
    r.widgetClass = cls;
    r.id = id;
    r.role = role;
    r.text = text;
    return r;
}

// Registers the factories first, then builds the bosses on host classes with the test
// implementations added, then registers both views and the preferences panel.
void Install() {
    auto& om = ObjectModel::Instance();
    om.RegisterFactory(MakeFactory<TestController>(kControllerImpl, "kControllerImpl"));
    om.RegisterFactory(MakeFactory<TestObserver>(kObserverImpl, "kObserverImpl"));
    om.RegisterFactory(MakeFactory<KeyHandler>(kKeyHandlerImpl, "kKeyHandlerImpl"));
    om.RegisterFactory(MakeFactory<PrefsController>(kPrefsControllerImpl, "kPrefsControllerImpl"));
    om.RegisterFactory(MakeFactory<PrefsCreator>(kPrefsCreatorImpl, "kPrefsCreatorImpl"));
    // The host finds the test controller and observer on the dialog boss through IDialogController
    // and IObserver.
    om.DefineClass(kDialogBossT, kDialogBoss);
    om.AddInterface(kDialogBossT, IDialogController::kDefaultIID, kControllerImpl);
    om.AddInterface(kDialogBossT, IObserver::kDefaultIID, kObserverImpl);
    // The name box is a text edit box whose event handler is KeyHandler, which hands each key on
    // to the edit box's own handler.
    om.DefineClass(kKeyBoxBoss, kTextEditBoxWidgetBoss);
    om.AddInterface(kKeyBoxBoss, IEventHandler::kDefaultIID, kKeyHandlerImpl);
    om.DefineClass(kPrefsPanelBoss, kPanelWidgetBoss);
    om.AddInterface(kPrefsPanelBoss, IDialogController::kDefaultIID, kPrefsControllerImpl);
    om.AddInterface(kPrefsCreatorBoss, IPanelCreator::kDefaultIID, kPrefsCreatorImpl);

    ViewResource dialog = Widget(kDialogBossT, WidgetID(), "send", "Send to Quillon");
    dialog.frame = PMRect(0, 0, 400, 290);
    // The name box sits inside the group row kRow, so hiding the row makes the box unusable in
    // WidgetsThatCannotBeUsedAreRefused.
    ViewResource row = Widget(kGroupPanelWidgetBoss, kRow, "filenamerow");
    row.children = {Widget(kKeyBoxBoss, kNameBox, "usertext")};
    ViewResource pages = Widget(kClusterPanelWidgetBoss, kPages, "pages");
    ViewResource all = Widget(kRadioButtonWidgetBoss, kAllPages, "allpages", "All");
    // "All" starts selected, so apply logs " all" unless the Range radio is pressed.
    all.selected = 1;
    pages.children = {all, Widget(kRadioButtonWidgetBoss, kRange, "range", "Range")};
    // The test chooses "press quality" in lower case and expects the choice to succeed.
    ViewResource preset = Widget(kDropDownListWidgetBoss, WidgetID(kBase + 9), "preset");
    preset.strings = {"High Quality", "Press Quality"};
    dialog.children = {row, pages, preset, Widget(kButtonWidgetBoss, kOKButtonWidgetID, "ok", "OK"),
                       Widget(kButtonWidgetBoss, kCancelButton_WidgetID, "cancel", "Cancel")};
    ResourceRegistry::RegisterView(RsrcSpec{kTestPlugin, kDialogRsrc}, dialog);

    // The panel's boss carries PrefsController, so the preferences dialog validates and applies
    // this panel through it.
    ViewResource prefs = Widget(kPrefsPanelBoss, kPrefsPanel, "quillonprefs");
    prefs.children = {Widget(kTextEditBoxWidgetBoss, kPrefsUser, "username")};
    ResourceRegistry::RegisterView(RsrcSpec{kTestPlugin, kPrefsRsrc}, prefs);
    ResourceRegistry::RegisterPreferencesPanel(kTestPlugin, kPrefsCreatorBoss);
}

class Dialogs : public UITest {
protected:
    // Install runs before every test and the log is cleared after it, so each test starts with an
    // empty gLog.
    void SetUp() override {
        Install();
        gLog.clear();
    }
    // Every call opens one more Send dialog; CommandsActOnTheFrontDialog opens two this way.
    void OpenSendDialog() {
        InterfacePtr<IDialogMgr> dialogs(UIServices::QueryDialogMgr());
        InterfacePtr<IDialog> dialog(dialogs->CreateNewDialog(RsrcSpec{kTestPlugin, kDialogRsrc}));
        ASSERT_TRUE(dialog);
        dialog->Open();  // the host keeps it while it is open
    }
    // Reads the last listed dialog; "<missing>" stands out in a failed comparison when no widget
    // has that role.
    static PMString Text(const std::string& role) {
        const auto dialogs = UIDriver::ListDialogs();
        for (const auto& w : dialogs.back().widgets)
            if (w.role.GetUTF8String() == role) return w.text;
        return PMString("<missing>");
    }
};

TEST_F(Dialogs, OKChecksTheFieldsAppliesThemAndCloses) {
    OpenSendDialog();
    // The exact log shows set-up ran before attaching, so putting "Flyer" in the box logged no
    // "text".
    EXPECT_EQ(gLog, (std::vector<std::string>{"init", "attach"})) << "set-up before the observers attach";
    auto open = UIDriver::ListDialogs();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].title, PMString("Send to Quillon"));
    EXPECT_EQ(open[0].type, IDialog::kMovableModal);
    EXPECT_EQ(Text("usertext"), PMString("Flyer"));

    gLog.clear();
    // Emptying the name logs "text"; OK then logs only "validate", with no apply and no detach,
    // and the refused widget is selected.
    ASSERT_TRUE(UIDriver::SetDialogText("usertext", ""));
    ASSERT_TRUE(UIDriver::PressDialogOK());
    EXPECT_EQ(gLog, (std::vector<std::string>{"text", "validate"})) << "refused: nothing applied";
    open = UIDriver::ListDialogs();
    ASSERT_EQ(open.size(), 1u) << "the dialog stays open";
    EXPECT_EQ(open[0].selectedWidget, kNameBox);
    EXPECT_EQ(open[0].selectedRole, PMString("usertext"));

    gLog.clear();
    // Second pass: after Range and a preset choice, OK validates, applies with kOKButtonWidgetID
    // (hence " ok") and detaches as the dialog closes.
    ASSERT_TRUE(UIDriver::SetDialogText("usertext", "Spring"));
    ASSERT_TRUE(UIDriver::PressDialogWidget("range"));
    ASSERT_TRUE(UIDriver::ChooseDialogItem("preset", PMString("press quality")));
    ASSERT_TRUE(UIDriver::PressDialogOK());
    EXPECT_EQ(gLog, (std::vector<std::string>{"text", "validate", "apply Spring range ok", "detach"}));
    EXPECT_TRUE(UIDriver::ListDialogs().empty());
    // With no dialog open the OK press reports failure.
    EXPECT_FALSE(UIDriver::PressDialogOK()) << "no dialog is open";
}

// Cancel neither validates nor applies; only the observer's detach is logged.
TEST_F(Dialogs, CancelClosesWithoutApplying) {
    OpenSendDialog();
    gLog.clear();
    ASSERT_TRUE(UIDriver::PressDialogCancel());
    EXPECT_EQ(gLog, (std::vector<std::string>{"detach"}));
    EXPECT_TRUE(UIDriver::ListDialogs().empty());
}

// Four keys: a and b are typed, backspace removes b, and the last two bytes make up a single key,
// so "Flyer" becomes the expected text and each key logs keycmd, text, keyup, twelve entries in
// all.
TEST_F(Dialogs, TypingRunsTheBoxsKeyHandlerForEachKey) {
    OpenSendDialog();
    gLog.clear();
    ASSERT_TRUE(UIDriver::TypeDialogText("usertext", "ab\b\xC3\xA9"));
    EXPECT_EQ(Text("usertext"), PMString("Flyera\xC3\xA9"));
    const std::vector<std::string> perKey = {"keycmd", "text", "keyup"};
    std::vector<std::string> expected;
    for (int i = 0; i < 4; ++i) expected.insert(expected.end(), perKey.begin(), perKey.end());
    EXPECT_EQ(gLog, expected);
}

// Hiding kRow hides the name box, and typing fails with a message containing "hidden"; then a
// disabled radio, a text command on a radio, an out-of-range preset item and an unknown role are
// each refused.
TEST_F(Dialogs, WidgetsThatCannotBeUsedAreRefused) {
    OpenSendDialog();
    InterfacePtr<IDialogMgr> dialogs(UIServices::QueryDialogMgr());
    InterfacePtr<IDialog> dialog(dialogs->QueryFrontDialog());
    InterfacePtr<IPanelControlData> widgets(dialog, UseDefaultIID());
    widgets->FindWidget(kRow)->Hide();
    const UIStatus hidden = UIDriver::TypeDialogText("usertext", "x");
    EXPECT_FALSE(hidden);
    EXPECT_NE(hidden.message.find("hidden"), std::string::npos) << hidden.message;
    widgets->FindWidget(kRow)->Show();
    widgets->FindWidget(kRange, 9999)->Disable();
    EXPECT_FALSE(UIDriver::PressDialogWidget("range"));
    EXPECT_FALSE(UIDriver::SetDialogText("range", "x")) << "not a text box";
    EXPECT_FALSE(UIDriver::ChooseDialogItem("preset", 2));
    EXPECT_FALSE(UIDriver::PressDialogWidget("nosuchrole"));
    // Closes the dialog this test left open.
    UIDriver::PressDialogCancel();
}

// Each Cancel closes only the front dialog: two open, then one, then none.
TEST_F(Dialogs, CommandsActOnTheFrontDialog) {
    OpenSendDialog();
    OpenSendDialog();
    gLog.clear();
    UIDriver::PressDialogCancel();
    EXPECT_EQ(UIDriver::ListDialogs().size(), 1u);
    UIDriver::PressDialogCancel();
    EXPECT_TRUE(UIDriver::ListDialogs().empty());
}

// The switcher accepts kPrefsPanel and refuses kRow, a widget of the Send dialog rather than a
// panel, leaving kPrefsPanel selected.
TEST_F(Dialogs, ThePreferencesDialogChecksAndAppliesItsPanels) {
    InterfacePtr<IDialogMgr> dialogs(UIServices::QueryDialogMgr());
    InterfacePtr<IDialog> prefs(dialogs->CreatePreferencesDialog());
    ASSERT_TRUE(prefs);
    InterfacePtr<ISelectableDialogSwitcher> switcher(prefs, UseDefaultIID());
    ASSERT_TRUE(switcher);
    EXPECT_TRUE(switcher->SwitchDialogPanelByID(kPrefsPanel));
    EXPECT_FALSE(switcher->SwitchDialogPanelByID(kRow));
    EXPECT_EQ(switcher->GetSelectedPanelID(), kPrefsPanel);
    prefs->Open();
    // The local reference is released once the dialog is open.
    prefs.reset();

    // The first OK finds the username empty, so the dialog stays open with "username" selected;
    // after "ann" is typed OK applies and closes.
    ASSERT_TRUE(UIDriver::PressDialogOK());
    ASSERT_EQ(UIDriver::ListDialogs().size(), 1u);
    EXPECT_EQ(UIDriver::ListDialogs()[0].selectedRole, PMString("username"));
    ASSERT_TRUE(UIDriver::SetDialogText("username", "ann"));
    ASSERT_TRUE(UIDriver::PressDialogOK());
    EXPECT_EQ(gLog, (std::vector<std::string>{"prefs ann"}));
    EXPECT_TRUE(UIDriver::ListDialogs().empty());
}

}  // namespace
