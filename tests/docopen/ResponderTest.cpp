// The document responder's signal table on the virtual clock: the activity
// entries that making, opening, switching and closing documents produce, and
// the XMP record written at closing.
#include <filesystem>

#include "host/sdk/IDocument.h"
#include "host/sdk/IK2ServiceProvider.h"
#include "host/sdk/ObjectModel.h"
#include "host/sdk/ServiceRegistry.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/document/QLUIDocResponder.h"
#include "tests/docopen/DocOpenTest.h"

namespace fs = std::filesystem;

namespace {

std::string At(const char* tag, const char* time) {
    return std::string("<") + tag + ">20261216 " + time + "</" + tag + ">";
}
std::string Total(const char* tag, const char* duration) {
    return std::string("<") + tag + ">" + duration + "</" + tag + ">";
}

std::vector<std::string> Prefixed(const std::vector<std::string>& items) {
    std::vector<std::string> lines;
    for (const auto& item : items) lines.push_back("tracking:designer " + item);
    return lines;
}

}  // namespace

using Responder = DocOpenTest;

TEST_F(Responder, ServiceProviderListsTheSixSignals) {
    const auto registered = ServiceRegistry::Registered();
    ASSERT_NE(std::find(registered.begin(), registered.end(), kQLUIDocResponderBoss), registered.end());
    InterfacePtr<IK2ServiceProvider> provider(
        ObjectModel::Instance().CreateObject<IK2ServiceProvider>(kQLUIDocResponderBoss));
    ASSERT_TRUE(provider);
    std::vector<ServiceID> ids;
    provider->GetServiceIDs(ids);
    EXPECT_EQ(ids, (std::vector<ServiceID>{3596, 3598, 3599, 3610, 3609, 90882}));
    EXPECT_EQ(provider->GetServiceID(), 3596);
    EXPECT_TRUE(provider->HasMultipleIDs());
    EXPECT_FALSE(provider->IsDefaultServiceProvider());
    EXPECT_EQ(provider->GetInstantiationPolicy(), 0);
    EXPECT_EQ(provider->GetThreadingPolicy(), 1);
    PMString name;
    provider->GetName(&name);
    EXPECT_EQ(name.GetUTF8String(), "QuillonUI Document Responder Service");
}

TEST_F(Responder, OpenSwitchBackgroundCloseAndReopen) {
    // A: made and saved at 10:00; B: made at 10:05 and saved.
    const UIDRef a = NewDocument("A.indd", 2);
    EXPECT_EQ(Entries(a), (std::vector<std::string>{At("doc_open", "10:00:00"), At("doc_active_at", "10:00:00")}));
    ASSERT_TRUE(Documents().SaveAs(a, IDFile((Temp() / "A.indd").string()), kSuppressUI).ok());

    SetClock(10, 5, 0);
    const UIDRef b = NewDocument("B.indd", 1);
    ASSERT_TRUE(Documents().SaveAs(b, IDFile((Temp() / "B.indd").string()), kSuppressUI).ok());
    EXPECT_EQ(Entries(b), (std::vector<std::string>{At("doc_open", "10:05:00"), At("doc_active_at", "10:05:00")}));
    EXPECT_EQ(Entries(a).back(), At("doc_inactive_at", "10:05:00"));

    // Back to A at 10:06; the application goes to the background and back.
    SetClock(10, 6, 0);
    ASSERT_TRUE(Documents().SetFront(a));
    EXPECT_EQ(Entries(a).back(), At("doc_active_at", "10:06:00"));
    EXPECT_EQ(Entries(b).back(), At("doc_inactive_at", "10:06:00"));
    const size_t aCount = Entries(a).size();
    ASSERT_TRUE(Documents().SetFront(a));  // already in front: nothing
    EXPECT_EQ(Entries(a).size(), aCount);
    SetClock(10, 8, 0);
    Log().UpdateInactiveAppEntry(Log().Time());
    SetClock(10, 9, 0);
    Log().UpdateActiveAppEntry(Log().Time());

    // B closes at 10:10: its time was booked at the switch (00:01:00).
    SetClock(10, 10, 0);
    Close(b);
    EXPECT_TRUE(Entries(b).empty());

    // A closes at 10:20, the only document left: its time runs up to the
    // close (5 minutes, then 14).
    SetClock(10, 20, 0);
    const std::vector<std::string> firstRecord = {
        At("doc_open", "10:00:00"),          At("doc_active_at", "10:00:00"),
        At("doc_inactive_at", "10:05:00"),   At("doc_active_at", "10:06:00"),
        At("indd_app_inactive_at", "10:08:00"), At("indd_app_active_at", "10:09:00"),
        At("doc_close", "10:20:00"),         Total("doc_total_active_time", "00:19:00"),
        Total("pdf_total_generation_time", "00:00:00")};
    Close(a);

    const UIDRef b2 = Open(Temp() / "B.indd");
    EXPECT_EQ(XMPItems(b2), Prefixed({At("doc_open", "10:05:00"), At("doc_active_at", "10:05:00"),
                                      At("doc_inactive_at", "10:06:00"), At("indd_app_inactive_at", "10:08:00"),
                                      At("indd_app_active_at", "10:09:00"), At("doc_close", "10:10:00"),
                                      Total("doc_total_active_time", "00:01:00"),
                                      Total("pdf_total_generation_time", "00:00:00")}));
    Close(b2);

    // Reopened at 10:30 and closed at 10:40: the second record follows the first.
    SetClock(10, 30, 0);
    const UIDRef a2 = Open(Temp() / "A.indd");
    EXPECT_EQ(XMPItems(a2), Prefixed(firstRecord));
    EXPECT_EQ(Entries(a2), (std::vector<std::string>{At("doc_open", "10:30:00"), At("doc_active_at", "10:30:00")}));
    SetClock(10, 40, 0);
    Close(a2);
    const UIDRef a3 = Open(Temp() / "A.indd");
    std::vector<std::string> both = firstRecord;
    for (const auto& item : {At("doc_open", "10:30:00"), At("doc_active_at", "10:30:00"), At("doc_close", "10:40:00"),
                             Total("doc_total_active_time", "00:10:00"),
                             Total("pdf_total_generation_time", "00:00:00")})
        both.push_back(item);
    EXPECT_EQ(XMPItems(a3), Prefixed(both));
    InterfacePtr<IDocument> document(a3, UseDefaultIID());
    EXPECT_FALSE(document->IsModified());
}

// After a close the next front change is a switch like any other for the
// documents still open: the new front document is logged active and its
// timer restarted, the one left is booked and logged inactive; the closed
// document gets nothing. Closes in front and behind, with two and three
// documents; each document's total is what its XMP record holds at closing.
TEST_F(Responder, SwitchesAfterACloseFollowTheDocumentsStillOpen) {
    struct Step {
        char action;  // 'c' close, 'f' bring to the front
        int doc;      // 0 = A, 1 = B, 2 = C
    };
    struct Case {
        const char* what;
        std::vector<int> madeAt;   // minute after 10:00 each document is made (the last made is in front)
        std::vector<Step> steps;   // one a minute from 10:03; the host brings a document forward after a close
        std::vector<int> closeOrder;  // the documents still open, closed at the next minute
        std::vector<std::vector<std::string>> entries;  // per document still open after the steps
        std::vector<std::string> totals;  // per document, as its XMP record holds it
    };
    const Case cases[] = {
        // B comes forward at C's close and is left for A a minute later; the
        // switch back restarts its timer, so closing it books nothing more.
        {"three made at once, C in front closes, then A and B to the front",
         {0, 0, 0},
         {{'c', 2}, {'f', 0}, {'f', 1}},
         {1, 0},
         {{At("doc_open", "10:00:00"), At("doc_active_at", "10:00:00"), At("doc_inactive_at", "10:00:00"),
           At("doc_active_at", "10:04:00"), At("doc_inactive_at", "10:05:00")},
          {At("doc_open", "10:00:00"), At("doc_active_at", "10:00:00"), At("doc_inactive_at", "10:00:00"),
           At("doc_active_at", "10:03:00"), At("doc_inactive_at", "10:04:00"), At("doc_active_at", "10:05:00")},
          {}},
         {"00:03:00", "00:01:00", "00:00:00"}},
        {"three open, B behind closes, then A and C to the front",
         {0, 1, 2},
         {{'c', 1}, {'f', 0}, {'f', 2}},
         {0, 2},
         {{At("doc_open", "10:00:00"), At("doc_active_at", "10:00:00"), At("doc_inactive_at", "10:01:00"),
           At("doc_active_at", "10:04:00"), At("doc_inactive_at", "10:05:00")},
          {},
          {At("doc_open", "10:02:00"), At("doc_active_at", "10:02:00"), At("doc_inactive_at", "10:04:00"),
           At("doc_active_at", "10:05:00")}},
         {"00:02:00", "00:01:00", "00:03:00"}},
        // One document left: front changes change nothing and its close books
        // its time from its last mark.
        {"two open, B in front closes, then A to the front",
         {0, 1},
         {{'c', 1}, {'f', 0}},
         {0},
         {{At("doc_open", "10:00:00"), At("doc_active_at", "10:00:00"), At("doc_inactive_at", "10:01:00")}, {}},
         {"00:06:00", "00:00:00"}},
    };
    const char* names[] = {"A.indd", "B.indd", "C.indd"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t count = c.madeAt.size();
        std::vector<UIDRef> docs;
        for (size_t d = 0; d < count; ++d) {
            SetClock(10, c.madeAt[d], 0);
            docs.push_back(NewDocument(names[d]));
            ASSERT_TRUE(Documents().SaveAs(docs.back(), IDFile((Temp() / names[d]).string()), kSuppressUI).ok());
        }
        int minute = 3;
        for (const Step& step : c.steps) {
            SetClock(10, minute++, 0);
            if (step.action == 'c')
                Close(docs[step.doc]);
            else
                ASSERT_TRUE(Documents().SetFront(docs[step.doc]));
        }
        for (int d : c.closeOrder) EXPECT_EQ(Entries(docs[d]), c.entries[d]) << names[d];
        SetClock(10, minute, 0);
        for (int d : c.closeOrder) Close(docs[d]);
        for (size_t d = 0; d < count; ++d) {
            const UIDRef again = Open(Temp() / names[d]);
            const auto items = XMPItems(again);
            ASSERT_GE(items.size(), 2u);
            EXPECT_EQ(items[items.size() - 2], "tracking:designer " + Total("doc_total_active_time", c.totals[d].c_str()))
                << names[d];
            Close(again);
            std::filesystem::remove(Temp() / names[d]);
        }
    }
}

// A document made after the front document closed, whichever identity it
// gets, starts clean.
TEST_F(Responder, ADocumentMadeAfterTheFrontOneClosedStartsClean) {
    const UIDRef a = NewDocument("A.indd");
    const UIDRef b = NewDocument("B.indd");
    SetClock(10, 5, 0);
    const UIDRef c = NewDocument("C.indd");
    EXPECT_EQ(QLUIDocResponder::GetLastDocRef(), c);
    SetClock(10, 7, 0);
    Close(c);
    EXPECT_TRUE(Entries(c).empty());

    SetClock(10, 9, 0);
    const UIDRef d = NewDocument("D.indd");
    EXPECT_EQ(Entries(d), (std::vector<std::string>{At("doc_open", "10:09:00"), At("doc_active_at", "10:09:00")}));
    EXPECT_EQ(QLUIDocResponder::GetLastDocRef(), d);
    EXPECT_FALSE(QLUIDocResponder::IsLastDocClosed());
    (void)a;
    (void)b;
}

TEST_F(Responder, MarkAtMidnightStillCountsAsRegistered) {
    SetClock(0, 0, 0);
    const UIDRef a = NewDocument("A.indd");
    ASSERT_TRUE(Documents().SaveAs(a, IDFile((Temp() / "A.indd").string()), kSuppressUI).ok());
    SetClock(0, 1, 0);
    const UIDRef b = NewDocument("B.indd");
    SetClock(0, 2, 0);
    ASSERT_TRUE(Documents().SetFront(a));
    // A is switched to, not registered again: no second opening mark, and
    // its first minute stays booked.
    EXPECT_EQ(Entries(a), (std::vector<std::string>{At("doc_open", "00:00:00"), At("doc_active_at", "00:00:00"),
                                                    At("doc_inactive_at", "00:01:00"),
                                                    At("doc_active_at", "00:02:00")}));
    SetClock(0, 3, 0);
    Close(b);
    Close(a);
    const UIDRef again = Open(Temp() / "A.indd");
    const auto items = XMPItems(again);
    ASSERT_GE(items.size(), 2u);
    // A minute before B came, a minute after the switch back.
    EXPECT_EQ(items[items.size() - 2], "tracking:designer " + Total("doc_total_active_time", "00:02:00"));
}
