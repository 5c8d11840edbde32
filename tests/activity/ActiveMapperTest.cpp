// The activity log: durations and dates from the host clock, registering
// documents, the entries and totals, the application entries, and the
// record written into a document's XMP metadata at closing.
#include <fstream>
#include <sstream>

#include "host/sdk/IDocument.h"
#include "host/sdk/IPageList.h"
#include "host/sdk/InterfacePtr.h"
#include "tests/activity/ActivityTest.h"
#include "tests/support/TextFiles.h"

namespace {

// TimeConversion appends to the text it gets, so starting from an empty string yields the duration
// alone.
std::string Duration(int32 seconds) {
    PMString text;
    QLActiveMapper::TimeConversion(seconds, text);
    return text.GetUTF8String();
}

}  // namespace

// Hours take as many digits as they need: the largest int32, 2147483647, is 596523 × 3600 =
// 2147482800 plus 847 s, that is 14 min 7 s.
TEST_F(ActivityTest, DurationsAreHoursMinutesAndSecondsWithHoursNeverCut) {
    const struct {
        int32 seconds;
        const char* text;
    } cases[] = {
        {0, "00:00:00"},      {9, "00:00:09"},      {59, "00:00:59"},      {60, "00:01:00"},
        {3599, "00:59:59"},   {3600, "01:00:00"},   {3661, "01:01:01"},    {36000, "10:00:00"},
        {86399, "23:59:59"},  {86400, "24:00:00"},  {360000, "100:00:00"}, {2147483647, "596523:14:07"},
        // Only a caller's own difference can be negative: its sign leads.
        {-5, "-00:00:05"},    {-3661, "-01:01:01"},
    };
    for (const auto& c : cases) EXPECT_EQ(Duration(c.seconds), c.text) << c.seconds;

    // The prefilled "T=" stays in front, which shows the duration is appended; 75 s is 1 min 15 s.
    PMString text("T=");
    QLActiveMapper::TimeConversion(75, text);
    EXPECT_EQ(text.GetUTF8String(), "T=00:01:15") << "the duration is appended";
}

// Time() counts seconds since midnight on the virtual clock: 09:05:04 is 32400 + 300 + 4 = 32704.
// DateConversion appends year, month and day with no separator.
TEST_F(ActivityTest, TimeAndDateComeFromTheHostClock) {
    SetClock(2026, 3, 7, 9, 5, 4);
    EXPECT_EQ(Log().Time(), 9 * 3600 + 5 * 60 + 4);
    PMString date("D=");
    QLActiveMapper::DateConversion(date);
    EXPECT_EQ(date.GetUTF8String(), "D=20260307");

    // A three-digit year is written without padding, so this date has seven characters; 23:59:59
    // is 86399 s.
    SetClock(987, 12, 31, 23, 59, 59);
    EXPECT_EQ(Log().Time(), 86399);
    PMString early;
    QLActiveMapper::DateConversion(early);
    EXPECT_EQ(early.GetUTF8String(), "9871231") << "the year as the host gives it";
}

// Each entry takes its date from the clock the fixture set, 20261216, and its time of day from the
// seconds passed in: 36000 is 10:00:00.
TEST_F(ActivityTest, ADocumentIsRegisteredOnceAndItsClosingAddsTheTotals) {
    const UIDRef doc = NewDocument("Flyer.indd");
    // LookUpActiveTime answers the document's mark, the time its active timer was last set, or 0
    // for a document the log does not hold.
    EXPECT_EQ(Log().LookUpActiveTime(doc), 0) << "never registered";
    Log().CloseXMPFile(doc, 36000);
    EXPECT_TRUE(Entries(doc).empty()) << "closing a document that was never registered adds nothing";

    // AddAction registers the document with its mark at the given time but writes no entry.
    Log().AddAction(doc, 36000);  // 10:00:00
    EXPECT_EQ(Log().LookUpActiveTime(doc), 36000);
    Log().AddAction(doc, 36500);
    EXPECT_EQ(Log().LookUpActiveTime(doc), 36000) << "a registered document keeps its mark";
    Log().UpdateFirstActiveEntry(doc, 36000);

    // Active for 90 s, then inactive; the inactive period is skipped by
    // setting the mark when activity resumes.
    Log().ModifyActiveTime(doc, 36090);
    // ModifyActiveTime added 36090 − 36000 = 90 s to the total without moving the mark;
    // UpdateActiveTimer moves it to 36090.
    Log().UpdateActiveTimer(doc, 36090);
    Log().UpdateInactiveEntry(doc, 36090);
    // Moving the mark to 37000 as activity resumes drops the 910 s of inactivity, so the next
    // ModifyActiveTime adds only 30 s, for 120 s in all.
    Log().UpdateActiveTimer(doc, 37000);
    Log().UpdateActiveEntry(doc, 37000);
    Log().ModifyActiveTime(doc, 37030);
    Log().UpdateActiveTimer(doc, 37030);
    Log().ModifyPdfGenerationTime(doc, 2);
    Log().ModifyPdfGenerationTime(doc, 3);
    // UpdateMonitorLog appends its text unchanged; entries keep call order, not the order of the
    // times written inside them.
    Log().UpdateMonitorLog(doc, PMString("<pdf_generation_at duration=\"00:00:02\" preset=\"[High Quality Print]\">"
                                         "20261216 10:10:00</pdf_generation_at>"));
    Log().UpdateMonitorLog(doc, PMString("<send_to_quillon_at method=\"1\">20261216 10:09:58</send_to_quillon_at>"));
    // Closing appends doc_close at 37200 (10:20:00) and then both totals. It adds no active time
    // itself: the 170 s after the mark at 37030 are not in 00:02:00.
    Log().CloseXMPFile(doc, 37200);

    const std::vector<std::string> expected{
        "<doc_open>20261216 10:00:00</doc_open>",
        "<doc_inactive_at>20261216 10:01:30</doc_inactive_at>",
        "<doc_active_at>20261216 10:16:40</doc_active_at>",
        "<pdf_generation_at duration=\"00:00:02\" preset=\"[High Quality Print]\">20261216 10:10:00</pdf_generation_at>",
        "<send_to_quillon_at method=\"1\">20261216 10:09:58</send_to_quillon_at>",
        "<doc_close>20261216 10:20:00</doc_close>",
        "<doc_total_active_time>00:02:00</doc_total_active_time>",
        "<pdf_total_generation_time>00:00:05</pdf_total_generation_time>",
    };
    EXPECT_EQ(Entries(doc), expected);

    // Closed: the document has left the tables, so a second closing adds
    // nothing and a new registration starts from zero.
    EXPECT_EQ(Log().LookUpActiveTime(doc), 0);
    // A second close neither adds nor removes entries; only ClearMonitorLog empties them.
    Log().CloseXMPFile(doc, 37300);
    EXPECT_EQ(Entries(doc).size(), expected.size());
    Log().ClearMonitorLog(doc);
    EXPECT_TRUE(Entries(doc).empty());
    // Registered anew, the document's totals start from zero; with no doc_open written, doc_close
    // comes first and the totals follow it.
    Log().AddAction(doc, 40000);
    Log().CloseXMPFile(doc, 40000);
    EXPECT_EQ(Entries(doc)[1], "<doc_total_active_time>00:00:00</doc_total_active_time>");
    EXPECT_EQ(Entries(doc)[2], "<pdf_total_generation_time>00:00:00</pdf_total_generation_time>");
}

// From the mark 86390 to 20 the next day counts 10 s up to midnight plus 20 after it, 30 s. From
// the new mark 20 to 50 adds 30 more, 00:01:00.
TEST_F(ActivityTest, ActiveTimeAcrossMidnightCountsTheSecondsUpToAndAfterIt) {
    const UIDRef doc = NewDocument("Night.indd");
    Log().AddAction(doc, 86390);  // 23:59:50
    Log().ModifyActiveTime(doc, 20);  // 00:00:20 the next day
    Log().UpdateActiveTimer(doc, 20);
    Log().ModifyActiveTime(doc, 50);
    Log().CloseXMPFile(doc, 50);
    EXPECT_EQ(Entries(doc).at(1), "<doc_total_active_time>00:01:00</doc_total_active_time>");
}

// A's 1000 to 1100 gives 100 s, 00:01:40; B's 2000 to 2030 gives 30 s, and B alone holds the 7 s
// of PDF time.
TEST_F(ActivityTest, EachDocumentKeepsItsOwnTimersTotalsAndEntries) {
    const UIDRef a = NewDocument("A.indd");
    const UIDRef b = NewDocument("B.indd");
    Log().AddAction(a, 1000);
    Log().AddAction(b, 2000);
    Log().ModifyActiveTime(a, 1100);
    Log().ModifyActiveTime(b, 2030);
    Log().ModifyPdfGenerationTime(b, 7);
    Log().UpdateActiveEntry(b, 2000);
    Log().UpdateActiveEntry(a, 1000);
    Log().CloseXMPFile(a, 3000);
    // B's mark is still 2000 after ModifyActiveTime at 2030, so adding active time does not move
    // the mark.
    EXPECT_EQ(Log().LookUpActiveTime(b), 2000) << "closing A leaves B registered";
    Log().CloseXMPFile(b, 3000);

    // The active entries take the times given, 1000 s = 00:16:40 and 2000 s = 00:33:20; both
    // closes at 3000 give 00:50:00.
    EXPECT_EQ(Entries(a), (std::vector<std::string>{"<doc_active_at>20261216 00:16:40</doc_active_at>",
                                                    "<doc_close>20261216 00:50:00</doc_close>",
                                                    "<doc_total_active_time>00:01:40</doc_total_active_time>",
                                                    "<pdf_total_generation_time>00:00:00</pdf_total_generation_time>"}));
    EXPECT_EQ(Entries(b), (std::vector<std::string>{"<doc_active_at>20261216 00:33:20</doc_active_at>",
                                                    "<doc_close>20261216 00:50:00</doc_close>",
                                                    "<doc_total_active_time>00:00:30</doc_total_active_time>",
                                                    "<pdf_total_generation_time>00:00:07</pdf_total_generation_time>"}));
}

// Application entries name no document: both open documents get the same two, 40000 s = 11:06:40
// and 40100 s = 11:08:20, whichever document is in front.
TEST_F(ActivityTest, ApplicationEntriesGoToEveryOpenDocumentInListOrder) {
    const UIDRef first = NewDocument("First.indd");
    const UIDRef second = NewDocument("Second.indd");  // in front
    const UIDRef closed = NewDocument("Closed.indd");
    ASSERT_TRUE(Documents().Close(closed, kSuppressUI, false).ok());
    ASSERT_TRUE(Documents().SetFront(second));

    Log().UpdateInactiveAppEntry(40000);
    Log().UpdateActiveAppEntry(40100);

    const std::vector<std::string> expected{"<indd_app_inactive_at>20261216 11:06:40</indd_app_inactive_at>",
                                            "<indd_app_active_at>20261216 11:08:20</indd_app_active_at>"};
    EXPECT_EQ(Entries(first), expected) << "also the document that is not in front";
    EXPECT_EQ(Entries(second), expected);
    EXPECT_TRUE(Entries(closed).empty()) << "only open documents";
}

// The record in the XMP metadata.

class ActivityXMPTest : public ActivityTest {
protected:
    // The user name set here names the XMP property the records go under, tracking:jdoe.
    void SetUp() override {
        ActivityTest::SetUp();
        Settings()->SetUserName(PMString("jdoe"));
    }

    // Registers the document at `now` and closes it a minute later, as the
    // responder does before a document closes.
    void OpenAndClose(const UIDRef& doc, int32 now) {
        // This yields four entries: doc_open at now, doc_close at now + 60, an active total of
        // 00:01:00 and a PDF total of 00:00:00.
        Log().AddAction(doc, now);
        Log().UpdateFirstActiveEntry(doc, now);
        Log().ModifyActiveTime(doc, now + 60);
        Log().CloseXMPFile(doc, now + 60);
    }
};

TEST_F(ActivityXMPTest, TheRecordIsAppendedAfterEarlierClosingsAndKeptInTheFile) {
    // Saving first gives the document a file for UpdateXMPProperty to save the record into.
    const UIDRef doc = NewDocument("Book.indd", 2);
    SaveAs(doc, "Book.indd");

    OpenAndClose(doc, 36000);
    Log().UpdateMonitorLog(doc, PMString());  // an empty entry is not written
    Log().UpdateXMPProperty(doc);
    Log().ClearMonitorLog(doc);
    // The document ends unmodified: the record was written and saved, as Reopen below shows by
    // reading it from the file.
    EXPECT_FALSE(IsModified(doc));
    const std::vector<std::string> first{
        "tracking:jdoe <doc_open>20261216 10:00:00</doc_open>",
        "tracking:jdoe <doc_close>20261216 10:01:00</doc_close>",
        "tracking:jdoe <doc_total_active_time>00:01:00</doc_total_active_time>",
        "tracking:jdoe <pdf_total_generation_time>00:00:00</pdf_total_generation_time>",
    };
    EXPECT_EQ(XMPLines(doc), first);

    // The next day: opened again from the file, which holds the first record.
    SetClock(2026, 12, 17, 9, 0, 0);
    const UIDRef reopened = Reopen(doc);
    ASSERT_EQ(XMPLines(reopened), first) << "the save wrote the record into the file";
    // On the clock's new date, 20261217, 32400 s is 09:00:00; the new record goes after the first
    // under the same property.
    OpenAndClose(reopened, 32400);
    Log().UpdateXMPProperty(reopened);
    Log().ClearMonitorLog(reopened);
    EXPECT_FALSE(IsModified(reopened));

    std::vector<std::string> both = first;
    for (const char* item : {"<doc_open>20261217 09:00:00</doc_open>", "<doc_close>20261217 09:01:00</doc_close>",
                             "<doc_total_active_time>00:01:00</doc_total_active_time>",
                             "<pdf_total_generation_time>00:00:00</pdf_total_generation_time>"})
        both.push_back(std::string("tracking:jdoe ") + item);
    EXPECT_EQ(XMPLines(reopened), both);
    EXPECT_EQ(XMPLines(Reopen(reopened)), both) << "both records are in the file";
}

TEST_F(ActivityXMPTest, NothingIsWrittenWithoutAUserNameOrWithUnsavedChanges) {
    const UIDRef doc = NewDocument("Report.indd", 1);
    SaveAs(doc, "Report.indd");
    const std::string saved = qltest::ReadText(Temp() / "Report.indd");
    OpenAndClose(doc, 36000);

    // With an empty user name nothing is written and the document is left unmodified.
    Settings()->SetUserName(PMString(""));
    Log().UpdateXMPProperty(doc);
    EXPECT_TRUE(XMPLines(doc).empty());
    EXPECT_FALSE(IsModified(doc));

    Settings()->SetUserName(PMString("jdoe"));
    // Changing the page count leaves an unsaved change; UpdateXMPProperty then writes no record
    // and does not save, so the file keeps its bytes.
    InterfacePtr<IPageList>(doc, UseDefaultIID())->SetPageCount(3);  // an unsaved change
    ASSERT_TRUE(IsModified(doc));
    Log().UpdateXMPProperty(doc);
    EXPECT_TRUE(XMPLines(doc).empty());
    EXPECT_TRUE(IsModified(doc)) << "the change is still unsaved";
    EXPECT_EQ(qltest::ReadText(Temp() / "Report.indd"), saved) << "nothing saved";
    EXPECT_EQ(Entries(doc).size(), 4u) << "the entries are left for the caller to clear";
}

TEST_F(ActivityXMPTest, ADocumentWithoutAFileGetsTheRecordButIsNotSaved) {
    const UIDRef doc = NewDocument("Untitled-1", 1);
    // With no file the record still goes into the metadata and the document ends unmodified, with
    // nothing saved and no alert shown.
    OpenAndClose(doc, 36000);
    Log().UpdateXMPProperty(doc);
    EXPECT_EQ(XMPLines(doc).size(), 4u);
    EXPECT_FALSE(IsModified(doc));
    EXPECT_TRUE(InterfacePtr<IDocument>(doc, UseDefaultIID())->GetFile().IsEmpty());
    EXPECT_TRUE(alerts_.shown.empty());
}

TEST_F(ActivityXMPTest, UserNamesThatAreNoXMLNameStillGetTheirRecord) {
    // The property is named after the user. A name the metadata cannot take
    // as a property name would lose the record, so the characters it cannot
    // hold become "_"; valid names are used byte for byte.
    const struct {
        const char* user;
        const char* path;
    } cases[] = {
        {"jdoe", "tracking:jdoe"},
        {"J\xC3\xB6rg.M-1_x", "tracking:J\xC3\xB6rg.M-1_x"},
        {"jane doe", "tracking:jane_doe"},
        {"j@ne", "tracking:j_ne"},
        {"1user", "tracking:_1user"},
        {"-dash", "tracking:_-dash"},
        {"a:b", "tracking:a_b"},
        {"bad\xFFutf8", "tracking:bad_utf8"},
        {"\xF0\x90\x80\x80" "x", "tracking:\xF0\x90\x80\x80" "x"},  // U+10000 may begin a name
        {"a\xF3\xB0\x80\x80", "tracking:a_"},                       // U+F0000 is no name character
        {"\xCC\x80" "x\xC2\xB7", "tracking:_\xCC\x80" "x\xC2\xB7"},  // a combining mark cannot begin one
        {"a\xED\xA0\x80", "tracking:a___"},                         // an encoded surrogate: three bytes
        {"a\xC0\xAF" "b", "tracking:a__b"},                          // an overlong "/"
    };
    // Beyond plain replacement by "_", there are two further rules. A character allowed only after
    // the first place keeps its place behind an added "_", so "1user" becomes "_1user". Each byte
    // of an ill-formed UTF-8 sequence gets its own "_", which gives three for the encoded
    // surrogate and two for the overlong form.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        // A fresh document per case, so only this user's record is read back.
        const UIDRef doc = NewDocument("Doc.indd", 1);
        Settings()->SetUserName(PMString(c.user));
        OpenAndClose(doc, 36000);
        Log().UpdateXMPProperty(doc);
        Log().ClearMonitorLog(doc);
        const std::vector<std::string> lines = XMPLines(doc);
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[0], std::string(c.path) + " <doc_open>20261216 10:00:00</doc_open>");
        EXPECT_FALSE(IsModified(doc));
    }
}
