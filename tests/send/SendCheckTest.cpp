// The check before sending, on its own: the lines it lists for what it
// found (each case alone, all together, none), the bound on the files it
// names, and which pages of a range text it counts as pages the document
// does not have. The texts are the plug-in's English translations.
#include <set>
#include <string>
#include <vector>

#include "quillonui/send/QLSendCheck.h"
#include "tests/support/PluginFixture.h"

namespace {

class SendCheckTest : public qltest::PluginFixture {
protected:
    // Passes the setup from Options() to the base fixture, so the plug-in is loaded with its own
    // temporary name for this suite.
    SendCheckTest() : PluginFixture(Options()) {}

    // Starts from a default PluginSetup and changes only tempName; every other field keeps what
    // the default constructor gives it.
    static qltest::PluginSetup Options() {
        qltest::PluginSetup setup;
        setup.tempName = "ql-send-check";
        return setup;
    }

    // Problems returns PMStrings; converting each to UTF-8 lets EXPECT_EQ compare against
    // std::string literals and print readable text when a case fails.
    static std::vector<std::string> Lines(const QLSendCheck::Findings& findings) {
        std::vector<std::string> lines;
        for (const PMString& line : QLSendCheck::Problems(findings)) lines.push_back(line.GetUTF8String());
        return lines;
    }
};

QLSendCheck::Findings Missing() {
    QLSendCheck::Findings f;
    f.missingFiles = {PMString("/jobs/logo.ai")};
    return f;
}
// Two out-of-date files, so the expected line shows the count 2 and joins the names with a comma
// and a blank.
QLSendCheck::Findings OutOfDate() {
    QLSendCheck::Findings f;
    f.outOfDateFiles = {PMString("/jobs/cover photo.tif"), PMString("/jobs/map.eps")};
    return f;
}
// Asks for pages 2 to 9 of a document whose pages are 1-2; the expected line quotes both texts as
// given.
QLSendCheck::Findings Range() {
    QLSendCheck::Findings f;
    f.rangeText = PMString("2-9");
    f.documentPages = PMString("1-2");
    return f;
}
// The linked project has id 101 and the selected one id 103; the cases below change an id or drop
// the selection to build the situations where no line is expected.
QLSendCheck::Findings OtherProject(const char* linkedName, const char* selectedName) {
    QLSendCheck::Findings f;
    f.linkedProject = QLSendCheck::Project{101, PMString(linkedName)};
    f.selectedProject = QLSendCheck::Project{103, PMString(selectedName)};
    return f;
}

// These are the expected lines as the English translations produce them; the all-at-once case
// reuses them to pin the order.
const std::string kMissingLine = "Missing placed files (1): /jobs/logo.ai";
const std::string kOutOfDateLine = "Placed files out of date (2): /jobs/cover photo.tif, /jobs/map.eps";
const std::string kRangeLine = "The page range \"2-9\" names pages this document does not have (its pages: 1-2).";
const std::string kProjectLine =
    "This document is linked to the project \"Spring Cover\", not to the selected project \"Summer Cover\".";

TEST_F(SendCheckTest, ListsEachCaseAloneAllTogetherAndNothingWhenAllIsWell) {
    const struct {
        const char* what;
        QLSendCheck::Findings findings;
        std::vector<std::string> lines;
    } cases[] = {
        {"nothing found", {}, {}},
        {"a missing placed file", Missing(), {kMissingLine}},
        {"placed files out of date", OutOfDate(), {kOutOfDateLine}},
        {"a range beyond the document", Range(), {kRangeLine}},
        {"another project", OtherProject("Spring Cover", "Summer Cover"), {kProjectLine}},
        {"projects the tree does not know, by id", OtherProject("", ""),
         {"This document is linked to the project with id 101, not to the selected project with id 103."}},
        {"the linked project is the selected one",
         [] {
             auto f = OtherProject("Spring Cover", "Spring Cover");
             // Same name and same id 101 on both sides, so no line is expected.
             f.selectedProject->serverID = 101;
             return f;
         }(),
         {}},
        {"a document linked to no project", [] {
             auto f = OtherProject("", "Summer Cover");
             // Linked id -1 with an empty name stands for a document linked to no project, which
             // yields no line even though a project is selected.
             f.linkedProject->serverID = -1;
             return f;
         }(),
         {}},
        {"no project selected", [] {
             auto f = OtherProject("Spring Cover", "");
             // selectedProject is optional; emptying it means no project is selected, and no line
             // is expected.
             f.selectedProject.reset();
             return f;
         }(),
         {}},
        {"all at once, in a fixed order", [] {
             // Every finding is set at once; the lines must come as missing, out of date, range,
             // project, which differs from the order the fields are filled here.
             auto f = OtherProject("Spring Cover", "Summer Cover");
             f.missingFiles = Missing().missingFiles;
             f.outOfDateFiles = OutOfDate().outOfDateFiles;
             f.rangeText = Range().rangeText;
             f.documentPages = Range().documentPages;
             return f;
         }(),
         {kMissingLine, kOutOfDateLine, kRangeLine, kProjectLine}},
    };
    for (const auto& c : cases) {
        // Labels any failure inside this iteration with the case's description.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Lines(c.findings), c.lines);
    }
}

TEST_F(SendCheckTest, NamesABoundedNumberOfFilesAndCountsTheRest) {
    QLSendCheck::Findings f;
    // With 3000 missing files, the expected line gives the full count, names the first five and
    // reports the remaining 3000 - 5 = 2995 as "and 2995 more".
    for (int i = 1; i <= 3000; ++i) f.missingFiles.push_back(PMString("/jobs/p" + std::to_string(i) + ".tif"));
    EXPECT_EQ(Lines(f), std::vector<std::string>{"Missing placed files (3000): /jobs/p1.tif, /jobs/p2.tif, "
                                                 "/jobs/p3.tif, /jobs/p4.tif, /jobs/p5.tif, and 2995 more"});
    // With exactly kFilesNamed files every name fits, so the line must carry no count of the rest.
    f.missingFiles.resize(QLSendCheck::kFilesNamed);
    EXPECT_EQ(Lines(f).at(0).find("more"), std::string::npos);
}

TEST_F(SendCheckTest, TheAlertOpensWithALineListsEachProblemAndAsks) {
    // Message joins the problem lines: the opening line, then each problem after a newline and "-
    // ", then the closing question on its own line.
    const PMString message = QLSendCheck::Message(QLSendCheck::Problems(Range()));
    EXPECT_EQ(message.GetUTF8String(), "Sending this document now may not give the result you expect:\n- " +
                                           kRangeLine + "\nSend anyway?");
    // The joined text must carry the not-translatable flag, so it is shown as built rather than
    // looked up as a key.
    EXPECT_FALSE(message.IsTranslatable());
}

// A plain test without the plug-in fixture: MissingNumberedPages learns the document's pages only
// through the predicate it is given.
TEST(SendCheckRangeTest, CountsNumberedPagesTheDocumentDoesNotHave) {
    // A document of pages 1, 2 and a page named "3-4" (a name with a dash).
    const std::set<std::string> names = {"1", "2", "3-4"};
    // A text is a page only if it equals one of the names exactly, so "3-4" is one page while "3"
    // and "4" are not.
    const auto isPage = [&](const std::string& text) { return names.contains(text); };
    // For a span only its two ends are checked ("5-7" reports 5 and 7, not 6). Items are trimmed
    // and empty items are skipped. "+9" is reported as written. A page's whole name, or a text
    // with no digit, reports nothing.
    const struct {
        const char* text;
        std::vector<std::string> missing;
    } cases[] = {
        {"2-9", {"9"}},
        {"1, 5-7 ,2", {"5", "7"}},
        {"+9", {"+9"}},
        {"A9-A12", {"A9", "A12"}},
        {"3-4", {}},             // a page's whole name
        {"1-2", {}},             // items that read page by page are the reader's to judge
        {"xyz", {}},             // no number: left to the export's own failure
        {"no such page", {}},
        {"", {}},
        {",,-", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(QLSendCheck::MissingNumberedPages(c.text, isPage), c.missing);
    }
}

}  // namespace
