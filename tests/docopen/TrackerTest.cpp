// The activity trackers: input in a layout view, the one-second tracker and
// the background tracker, run by the host's idle tasks on the virtual clock,
// and what they leave in the activity log and the closing record.
#include <algorithm>
#include <string>
#include <vector>

#include "host/app/LayoutEventHandler.h"
#include "host/app/UIEvent.h"
#include "host/sdk/IIdleTask.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/LayoutViewIDs.h"
#include "quillonui/activity/QLActivityFlags.h"
#include "quillonui/common/QLUIID.h"
#include "tests/docopen/DocOpenTest.h"

namespace {

// Builds the entry a tracker writes for a moment: the clock time, after the fixed day prefix the
// tests expect, between the tag's opening and closing marks; At("doc_inactive_at", "10:05:00") is
// the entry for a document marked inactive at 10:05.
std::string At(const char* tag, const char* time) {
    return std::string("<") + tag + ">20261216 " + time + "</" + tag + ">";
}
// Builds the closing record's form of a duration, which carries no day:
// Total("doc_total_active_time", "00:06:00") is six minutes of counted time.
std::string Total(const char* tag, const char* duration) {
    return std::string("<") + tag + ">" + duration + "</" + tag + ">";
}

// The input and application flags are globals shared by all tests, so they are set before Startup
// installs the idle tasks and set back after teardown, or one test's values would carry into the
// next.
class Trackers : public DocOpenTest {
protected:
    void SetUp() override {
        DocOpenTest::SetUp();
        g_ActiveMouseStatus = kTrue;
        g_IdleMouseStatus = kFalse;
        g_IdleAppStatus = kFalse;
        host_->Startup();
    }
    void TearDown() override {
        // Brings the application back to the front before the base teardown, so a test that
        // stopped while the application was in the background does not tear down in that state.
        host_->GetHostServices().GetApplicationState().SetActive(true);
        DocOpenTest::TearDown();
        g_ActiveMouseStatus = kTrue;
        g_IdleMouseStatus = kFalse;
        g_IdleAppStatus = kFalse;
    }
    // Runs the idle scheduler for the span in milliseconds, so Idle(299) is 299000; the uint32
    // cast limits one call to about 4294967 seconds.
    void Idle(int64 seconds) { host_->GetHostServices().GetIdleScheduler().RunIdle(static_cast<uint32>(seconds * 1000)); }
    InterfacePtr<IEventHandler> LayoutHandler(const UIDRef& doc) {
        return InterfacePtr<IEventHandler>(host_->GetLayoutViews().QueryEventHandler(doc));
    }
    // A button-down and button-up pair through the layout view's handler is input the trackers
    // count; the assertion ends the test if the document has no layout view.
    void Click(const UIDRef& doc) {
        UIEvent down(IEvent::kLButtonDn, PMPoint(1, 1)), up(IEvent::kLButtonUp, PMPoint(1, 1));
        InterfacePtr<IEventHandler> handler = LayoutHandler(doc);
        ASSERT_TRUE(handler);
        handler->LButtonDn(&down);
        handler->LButtonUp(&up);
    }
    // The entries added since the document's first `skip`.
    std::vector<std::string> EntriesFrom(const UIDRef& doc, size_t skip) {
        // A skip at or past the end gives an empty list instead of an iterator beyond the end.
        const std::vector<std::string> all = Entries(doc);
        return skip < all.size() ? std::vector<std::string>(all.begin() + static_cast<long>(skip), all.end())
                                 : std::vector<std::string>{};
    }
    // Saves and closes the document; answers the closing total.
    std::string CloseAndTotal(const UIDRef& doc, const std::string& file) {
        // Reopening the saved copy exposes the record written at close; the first item naming
        // doc_total_active_time is returned, or an empty string if there is none.
        EXPECT_TRUE(Documents().SaveAs(doc, IDFile((Temp() / file).string()), kSuppressUI).ok());
        Close(doc);
        for (const std::string& item : XMPItems(Open(Temp() / file)))
            if (item.find("doc_total_active_time") != std::string::npos) return item;
        return {};
    }
};

// Startup must install exactly the three named tasks, and Shutdown must leave the scheduler with
// none.
TEST_F(Trackers, StartUpInstallsAllThreeTasksAndShutDownRemovesThem) {
    std::vector<std::string> names;
    for (const auto& task : host_->GetHostServices().GetIdleScheduler().List()) names.push_back(task.name.GetUTF8String());
    EXPECT_NE(std::find(names.begin(), names.end(), "QLUIActiveIdleTaskTracker"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "QLUIIdleAppTracker"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "0x6c2d1kQLUIIdleTaskKey"), names.end());
    EXPECT_EQ(names.size(), 3u);
    host_->Shutdown();
    EXPECT_EQ(host_->GetHostServices().GetIdleScheduler().TaskCount(), 0);
}

TEST_F(Trackers, FiveMinutesWithoutInputMarkTheDocumentInactiveOnce) {
    const UIDRef doc = NewDocument("A.indd");
    const size_t opened = Entries(doc).size();
    // The document is made at 10:00:00, so 299 seconds without input is one short of the
    // five-minute limit, and the next second writes the mark stamped 10:05:00.
    Idle(299);
    EXPECT_TRUE(EntriesFrom(doc, opened).empty());
    Idle(1);
    EXPECT_EQ(EntriesFrom(doc, opened), (std::vector<std::string>{At("doc_inactive_at", "10:05:00")}));
    // Ten more minutes, to 10:15:00, add nothing: the mark is written once per pause.
    Idle(600);
    EXPECT_EQ(EntriesFrom(doc, opened).size(), 1u);  // no second one until input

    // Input at 10:15:00 makes it active again, without the idle span.
    Click(doc);
    EXPECT_EQ(EntriesFrom(doc, opened),
              (std::vector<std::string>{At("doc_inactive_at", "10:05:00"), At("doc_active_at", "10:15:00")}));
    Click(doc);
    EXPECT_EQ(EntriesFrom(doc, opened).size(), 2u);  // only the first input after the pause adds one
    // The 300 seconds up to the mark count as active and the 600 after it do not, so the total is
    // 300 + 60 = 360 seconds.
    Idle(60);
    // 5 minutes before the pause, 1 minute after it.
    EXPECT_EQ(CloseAndTotal(doc, "A.indd"), "tracking:designer " + Total("doc_total_active_time", "00:06:00"));
}

TEST_F(Trackers, TheBackgroundIsNotCountedAndInputBringsTheApplicationBack) {
    const UIDRef doc = NewDocument("A.indd");
    const size_t opened = Entries(doc).size();
    Idle(60);
    host_->GetHostServices().GetApplicationState().SetActive(false);
    // The entry checked below carries 10:01:00, the moment the application left the front, not the
    // time of a later idle pass.
    Idle(1);
    Idle(900);  // the one-second tracker does nothing meanwhile
    host_->GetHostServices().GetApplicationState().SetActive(true);
    Idle(5);
    // Back in front, the entry waits for input in a layout view.
    EXPECT_EQ(EntriesFrom(doc, opened), (std::vector<std::string>{At("indd_app_inactive_at", "10:01:00")}));
    Click(doc);
    // The 1 + 900 + 5 seconds from 10:01:00 put the click at 10:16:06; the total counts the 60
    // seconds before the background and the 30 after the click, 90 in all, but not the 5 seconds
    // waited in front before input.
    EXPECT_EQ(EntriesFrom(doc, opened), (std::vector<std::string>{At("indd_app_inactive_at", "10:01:00"),
                                                                  At("indd_app_active_at", "10:16:06")}));
    Idle(30);
    // 1 minute before, 30 seconds after the background.
    EXPECT_EQ(CloseAndTotal(doc, "A.indd"), "tracking:designer " + Total("doc_total_active_time", "00:01:30"));
}

TEST_F(Trackers, APauseAcrossMidnightEndsInactiveAndIsNotBooked) {
    SetClock(23, 58, 0);
    const UIDRef doc = NewDocument("A.indd");
    const size_t opened = Entries(doc).size();
    // From 23:58:00, 300 seconds reach 00:03:00 of the next day, so only the time and closing tag
    // are checked.
    Idle(300);
    const std::vector<std::string> after = EntriesFrom(doc, opened);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_NE(after[0].find("00:03:00</doc_inactive_at>"), std::string::npos) << after[0];
    Idle(420);
    Click(doc);
    ASSERT_EQ(EntriesFrom(doc, opened).size(), 2u);
    EXPECT_NE(EntriesFrom(doc, opened)[1].find("00:10:00</doc_active_at>"), std::string::npos);
    Idle(10);
    // The 300 seconds up to the mark count although they cross midnight, the 420-second pause does
    // not, and 10 seconds follow the click: 310 seconds, 00:05:10.
    EXPECT_EQ(CloseAndTotal(doc, "A.indd"), "tracking:designer " + Total("doc_total_active_time", "00:05:10"));
}

// One handler method called through the tracker: its name for the trace and the host handler's
// record, whether the call must raise g_ActiveMouseStatus, and a pointer to the method.
struct Operation {
    const char* name;
    bool counted;
    bool16 (IEventHandler::*call)(IEvent*);
};

TEST_F(Trackers, EveryOperationReachesTheHostHandlerAndOnlyInputCounts) {
    const Operation kOperations[] = {
        {"Activate", false, &IEventHandler::Activate},
        {"Deactivate", false, &IEventHandler::Deactivate},
        {"Suspend", false, &IEventHandler::Suspend},
        {"Resume", false, &IEventHandler::Resume},
        {"MouseMove", false, &IEventHandler::MouseMove},
        {"MouseDrag", true, &IEventHandler::MouseDrag},
        {"LButtonDn", true, &IEventHandler::LButtonDn},
        {"RButtonDn", true, &IEventHandler::RButtonDn},
        {"MButtonDn", true, &IEventHandler::MButtonDn},
        {"LButtonUp", true, &IEventHandler::LButtonUp},
        {"RButtonUp", true, &IEventHandler::RButtonUp},
        {"MButtonUp", true, &IEventHandler::MButtonUp},
        {"ButtonDblClk", true, &IEventHandler::ButtonDblClk},
        {"ButtonTrplClk", true, &IEventHandler::ButtonTrplClk},
        {"ButtonQuadClk", true, &IEventHandler::ButtonQuadClk},
        {"ButtonQuintClk", true, &IEventHandler::ButtonQuintClk},
        {"MouseWheel", true, &IEventHandler::MouseWheel},
        {"ControlCmd", false, &IEventHandler::ControlCmd},
        {"KeyDown", true, &IEventHandler::KeyDown},
        {"KeyCmd", true, &IEventHandler::KeyCmd},
        {"KeyUp", true, &IEventHandler::KeyUp},
        {"PreGetKeyFocus", false, &IEventHandler::PreGetKeyFocus},
        {"PostGetKeyFocus", true, &IEventHandler::PostGetKeyFocus},
        {"PreGiveUpKeyFocus", false, &IEventHandler::PreGiveUpKeyFocus},
        {"PostGiveUpKeyFocus", false, &IEventHandler::PostGiveUpKeyFocus},
        {"WillingToGiveUpKeyFocus", false, &IEventHandler::WillingToGiveUpKeyFocus},
        {"SuspendKeyFocus", false, &IEventHandler::SuspendKeyFocus},
        {"ResumeKeyFocus", false, &IEventHandler::ResumeKeyFocus},
        {"MouseExit", false, &IEventHandler::MouseExit},  // not passed on
    };
    const UIDRef doc = NewDocument("A.indd");
    InterfacePtr<IEventHandler> tracker = LayoutHandler(doc);
    ASSERT_TRUE(tracker);
    // The host's own handler sits behind the tracker under IID_IQLUILAYOUTDEFAULTEH; the cast
    // reaches its record of received calls.
    InterfacePtr<IEventHandler> hostHandler(tracker, IID_IQLUILAYOUTDEFAULTEH);
    auto* host = dynamic_cast<LayoutEventHandler*>(hostHandler.get());
    ASSERT_NE(host, nullptr);
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.name);
        // The flag is lowered before each call, so a raised flag afterwards means this call alone
        // counted; every call gets the same mouse-move event, so only the method called decides.
        g_ActiveMouseStatus = kFalse;
        host->ClearReceived();
        UIEvent event(IEvent::kMouseMove, PMPoint(1, 1));
        const bool16 answer = ((*tracker).*op.call)(&event);
        EXPECT_EQ(g_ActiveMouseStatus == kTrue, op.counted);
        if (std::string(op.name) == "MouseExit") {
            EXPECT_TRUE(host->Received().empty());
            EXPECT_EQ(answer, kFalse);
            continue;
        }
        EXPECT_EQ(host->Received(), std::vector<std::string>{op.name});
        // Calling the host handler directly adds a second record, which the next iteration clears.
        EXPECT_EQ(answer, ((*host).*op.call)(&event));  // the host handler's own answer
    }
    EXPECT_EQ(tracker->CanHaveKeyFocus(), host->CanHaveKeyFocus());
}

}  // namespace
