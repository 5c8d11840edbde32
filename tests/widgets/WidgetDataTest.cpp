// Widgets' data and its broadcasts: buttons, radio clusters, texts,
// drop-downs, and finding widgets on panels.
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "host/app/EventDispatcher.h"
#include "host/sdk/IDropDownListController.h"
#include "host/sdk/IPanelControlData.h"
#include "host/sdk/IStringListControlData.h"
#include "host/sdk/ITextControlData.h"
#include "host/sdk/ITriStateControlData.h"
#include "host/sdk/ObjectModel.h"
#include "host/sdk/StandardWidgetIDs.h"
#include "host/sdk/WidgetClassIDs.h"
#include "host/sdk/WidgetFactory.h"

namespace {

// These IDs take offsets 100 to 105 from the shared test prefix, with 110 used later for the
// detacher, so they stay apart from the recorder's offset 1.
constexpr WidgetID kGroup{kTestPrefix + 100};
constexpr WidgetID kCluster{kTestPrefix + 101};
constexpr WidgetID kRadioA{kTestPrefix + 102};
constexpr WidgetID kRadioB{kTestPrefix + 103};
constexpr WidgetID kRadioC{kTestPrefix + 104};
constexpr WidgetID kButton{kTestPrefix + 105};

using WidgetData = UITest;

// Creates the widget straight from the object model rather than from a resource, then sets its ID;
// if creation fails, the null pointer is returned and no ID is set.
InterfacePtr<IControlView> Make(ClassID cls, WidgetID id = WidgetID()) {
    InterfacePtr<IControlView> w(ObjectModel::Instance().CreateObject<IControlView>(cls));
    if (w) w->SetWidgetID(id);
    return w;
}

// A nonzero on makes the radio button start selected, which the exclusivity test checks through
// IsSelected.
ViewResource Radio(WidgetID id, int32 on) {
    ViewResource r;
    r.widgetClass = kRadioButtonWidgetBoss;
    r.id = id;
    r.selected = on;
    return r;
}

// panel > group > cluster > three radio buttons (A on), and a button on the panel.
InterfacePtr<IControlView> MakeNestedPanel() {
    // The panel itself gets no ID; this nesting puts the group and button at depth 1 below the
    // panel, the cluster at depth 2 and the radios at depth 3, which the FindWidget cases rely on.
    ViewResource cluster{.widgetClass = kClusterPanelWidgetBoss, .id = kCluster};
    cluster.children = {Radio(kRadioA, 1), Radio(kRadioB, 0), Radio(kRadioC, 0)};
    ViewResource group{.widgetClass = kGroupPanelWidgetBoss, .id = kGroup};
    group.children = {cluster};
    ViewResource panel{.widgetClass = kPanelWidgetBoss};
    panel.children = {group, ViewResource{.widgetClass = kButtonWidgetBoss, .id = kButton}};
    return InterfacePtr<IControlView>(WidgetFactory::CreateWidget(panel, kTestPlugin));
}

// One Recorder watches the tri-state protocol and another the text protocol of the same button, so
// a click shows that an observer hears only the protocol it attached for.
TEST_F(WidgetData, ButtonPressIsHeardOnTheTriStateProtocolUntilDetached) {
    Recorder recorder = Recorder::Make();
    Recorder textOnly = Recorder::Make();
    InterfacePtr<IControlView> button = Make(kButtonWidgetBoss, kButton);
    recorder.Watch(button, ITriStateControlData::kDefaultIID);
    textOnly.Watch(button, ITextControlData::kDefaultIID);

    EventDispatcher::Click(button, PMPoint(3, 3));
    ASSERT_EQ(recorder.impl->heard.size(), 1u);
    // The widget ID in the expected Heard comes from the subject's IControlView, so it matches
    // only because Make set kButton on the button.
    EXPECT_EQ(recorder.impl->heard[0], (Heard{ClassID(1896), ITriStateControlData::kDefaultIID, kButton}));
    EXPECT_TRUE(textOnly.impl->heard.empty()) << "other protocols hear nothing";
    InterfacePtr<ITriStateControlData> state(button, UseDefaultIID());
    EXPECT_FALSE(state->IsSelected()) << "a push button is momentary";

    // Enable is called again before the detach, so the last click is blocked only by the detach
    // and not by the disabled state.
    button->Disable();
    EventDispatcher::Click(button, PMPoint(3, 3));
    EXPECT_EQ(recorder.impl->heard.size(), 1u) << "a disabled button does not press";

    button->Enable();
    recorder.Unwatch(button, ITriStateControlData::kDefaultIID);
    EventDispatcher::Click(button, PMPoint(3, 3));
    EXPECT_EQ(recorder.impl->heard.size(), 1u) << "nothing after detaching";
}

// An observer that detaches another one while a change is told.
class Detacher : public CObserver {
public:
    explicit Detacher(Boss* boss) : CObserver(boss) {}
    // Detaches victim from the subject that is notifying, on the protocol being told, while that
    // subject is still going through its observers.
    void Update(const ClassID&, ISubject* subject, const PMIID& protocol, void*) override {
        subject->DetachObserver(victim, protocol);
    }
    // Set by the test before any change is told; a null victim is passed straight to
    // DetachObserver.
    IObserver* victim = nullptr;
};

// The detacher is attached before the recorder, so when it is told it removes the recorder before
// the recorder's turn; the test expects the recorder to hear nothing.
TEST_F(WidgetData, AnObserverDetachedDuringAChangeIsNotToldIt) {
    constexpr ClassID kDetacherBoss{kTestPrefix + 110};
    constexpr ImplementationID kDetacherImpl{kTestPrefix + 110};
    ObjectModel::Instance().RegisterFactory(MakeFactory<Detacher>(kDetacherImpl, "kDetacherImpl"));
    ObjectModel::Instance().AddInterface(kDetacherBoss, IObserver::kDefaultIID, kDetacherImpl);
    InterfacePtr<IObserver> detacher(ObjectModel::Instance().CreateObject<IObserver>(kDetacherBoss));
    Recorder later = Recorder::Make();
    dynamic_cast<Detacher*>(detacher.get())->victim = later.observer;
    InterfacePtr<IControlView> box = Make(kTextEditBoxWidgetBoss);
    InterfacePtr<ISubject> subject(box, UseDefaultIID());
    subject->AttachObserver(detacher, ITextControlData::kDefaultIID);
    subject->AttachObserver(later.observer, ITextControlData::kDefaultIID);
    subject->AttachObserver(later.observer, ITextControlData::kDefaultIID);  // once only

    InterfacePtr<ITextControlData>(box, UseDefaultIID())->SetString("x");
    EXPECT_TRUE(later.impl->heard.empty());
    // A single detach leaving the recorder unattached is what the test takes as proof that the
    // second attach added no second entry.
    EXPECT_FALSE(subject->IsAttached(later.observer, ITextControlData::kDefaultIID));
    // Leaves the box with no observer attached when the test ends.
    subject->DetachObserver(detacher, ITextControlData::kDefaultIID);
}

// Depth counts levels below the panel: 1 reaches the group and button, 2 the cluster, 3 or more
// the radios, while 0, negative depths and the invalid ID find nothing.
TEST_F(WidgetData, FindWidgetSearchesAsDeepAsAsked) {
    InterfacePtr<IControlView> panel = MakeNestedPanel();
    InterfacePtr<IPanelControlData> data(panel, UseDefaultIID());
    ASSERT_TRUE(data);
    struct Case {
        WidgetID id;
        int32 depth;
        bool found;
    } cases[] = {
        {kGroup, 1, true},     {kButton, 1, true},   {kCluster, 1, false}, {kCluster, 2, true},
        {kRadioC, 2, false},   {kRadioC, 3, true},   {kRadioC, 9999, true}, {kGroup, 0, false},
        {kGroup, -1, false},   {kInvalidWidgetID, 9999, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "widget " << c.id.Get() << " depth " << c.depth);
        IControlView* w = data->FindWidget(c.id, c.depth);
        // When a widget is found, it must be the one asked for and not just any widget at that
        // depth.
        EXPECT_EQ(w != nullptr, c.found);
        if (w) {
            EXPECT_EQ(w->GetWidgetID(), c.id);
        }
    }
}

// Clicking B turns A off and B on, heard in that order: A's false-state message, then B's
// true-state message.
TEST_F(WidgetData, RadioButtonsOfAClusterAreExclusive) {
    Recorder recorder = Recorder::Make();
    InterfacePtr<IControlView> panel = MakeNestedPanel();
    InterfacePtr<IPanelControlData> data(panel, UseDefaultIID());
    // Depth 9999 reaches the radios three levels down.
    IControlView* radios[] = {data->FindWidget(kRadioA, 9999), data->FindWidget(kRadioB, 9999),
                              data->FindWidget(kRadioC, 9999)};
    for (auto* r : radios) recorder.Watch(r, ITriStateControlData::kDefaultIID);
    // on(i) turns IsSelected's integer result into a bool for the assertions.
    auto on = [&](int i) { return InterfacePtr<ITriStateControlData>(radios[i], UseDefaultIID())->IsSelected() != 0; };
    ASSERT_TRUE(on(0)) << "the resource turned A on";

    EventDispatcher::Click(radios[1], PMPoint(1, 1));
    EXPECT_FALSE(on(0));
    EXPECT_TRUE(on(1));
    EXPECT_FALSE(on(2));
    const std::vector<Heard> expected = {{kFalseStateMessage, ITriStateControlData::kDefaultIID, kRadioA},
                                         {kTrueStateMessage, ITriStateControlData::kDefaultIID, kRadioB}};
    EXPECT_EQ(recorder.impl->heard, expected);

    recorder.impl->heard.clear();
    // Clicking B while it is already on still broadcasts one true-state message, and nothing else
    // since no other radio changed.
    EventDispatcher::Click(radios[1], PMPoint(1, 1));
    ASSERT_EQ(recorder.impl->heard.size(), 1u) << "turning on again is told again";
    EXPECT_EQ(recorder.impl->heard[0].change, kTrueStateMessage);

    recorder.impl->heard.clear();
    // The second argument kFalse selects without notifying, yet the cluster stays exclusive: B
    // turns off as C turns on.
    InterfacePtr<ITriStateControlData>(radios[2], UseDefaultIID())->Select(kTrue, kFalse);
    EXPECT_TRUE(recorder.impl->heard.empty()) << "without notification nothing is told";
    EXPECT_FALSE(on(1));
    EXPECT_TRUE(on(2));
}

TEST_F(WidgetData, TextIsToldOnlyWithNotification) {
    Recorder recorder = Recorder::Make();
    InterfacePtr<IControlView> text = Make(kStaticTextWidgetBoss, kButton);
    recorder.Watch(text, ITextControlData::kDefaultIID);
    InterfacePtr<ITextControlData> data(text, UseDefaultIID());
    // The third argument controls notification: kFalse stays silent, and kTrue tells observers
    // even when the string does not change.
    data->SetString("quiet", kTrue, kFalse);
    EXPECT_TRUE(recorder.impl->heard.empty());
    data->SetString("loud", kTrue, kTrue);
    data->SetString("loud", kTrue, kTrue);
    ASSERT_EQ(recorder.impl->heard.size(), 2u) << "told also when unchanged";
    EXPECT_EQ(recorder.impl->heard[0], (Heard{kTextChangeStateMessage, ITextControlData::kDefaultIID, kButton}));
    EXPECT_EQ(data->GetString(), PMString("loud"));
}

// The first message heard is a contents change from an add and the fourth is the popup state
// change from Select.
TEST_F(WidgetData, DropDownItemsAndSelection) {
    Recorder recorder = Recorder::Make();
    InterfacePtr<IControlView> dropDown = Make(kDropDownListWidgetBoss, kButton);
    recorder.Watch(dropDown, IStringListControlData::kDefaultIID);
    InterfacePtr<IStringListControlData> list(dropDown, UseDefaultIID());
    InterfacePtr<IDropDownListController> controller(dropDown, UseDefaultIID());
    ASSERT_TRUE(list && controller);

    for (const char* name : {"High Quality", "Press", "Smallest"}) list->AddString(name);
    EXPECT_EQ(list->Length(), 3);
    EXPECT_EQ(controller->GetSelected(), IDropDownListController::kNoSelection);
    EXPECT_TRUE(controller->Select(2));
    EXPECT_EQ(list->GetString(controller->GetSelected()), PMString("Smallest"));
    ASSERT_EQ(recorder.impl->heard.size(), 4u);
    EXPECT_EQ(recorder.impl->heard[0].change, kListContentsChangedMessage);
    EXPECT_EQ(recorder.impl->heard[3].change, kPopupChangeStateMessage);

    // Valid indexes run from 0 to Length minus 1; 3 and -2 are refused and the selection stays at
    // 2.
    EXPECT_FALSE(controller->Select(3)) << "past the end";
    EXPECT_FALSE(controller->Select(-2));
    EXPECT_EQ(controller->GetSelected(), 2);

    // Removing item 0 moves Smallest to index 1 and inserting First at 0 moves it back to 2, with
    // the selection tracking it both times.
    list->RemoveString(0);
    EXPECT_EQ(list->GetString(controller->GetSelected()), PMString("Smallest")) << "the selection follows its item";
    list->AddString("First", 0);
    EXPECT_EQ(list->GetString(controller->GetSelected()), PMString("Smallest"));

    list->Clear();
    // The adds go to kEnd with notification off; the expected kNoSelection shows Clear dropped the
    // selection and the adds chose none.
    for (const char* name : {"a", "b", "c", "d"}) list->AddString(name, IStringListControlData::kEnd, kTrue, kFalse);
    EXPECT_EQ(controller->GetSelected(), IDropDownListController::kNoSelection) << "clearing drops the selection";
}

}  // namespace
