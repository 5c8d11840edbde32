// The check on OK: the chosen pages against the selected project's page
// ranges.
#include <chrono>

#include "host/app/UIDriver.h"
#include "tests/send/SendTest.h"

namespace {

struct PageCheckCase {
    const char* what;
    int32 project;
    int32 pages;
    const char* sectionPrefix;  // "": plain page numbers; else one section with this prefix
    const char* range;          // nullptr: all pages
    const char* refusedWith;    // "": accepted; else the role of the widget the dialog selects
};

// Project 101 has the ranges 1-4 and 9-10 (six numbers), 102 none, 103 the
// range 1-2000000000.
const PageCheckCase kCases[] = {
    {"a range inside", 101, 12, "", "3-4", ""},
    {"a range reaching outside", 101, 12, "", "4-5", "rangebox"},
    {"the second range", 101, 12, "", "9-10", ""},
    {"all pages, page 5 is outside", 101, 12, "", nullptr, "rangebox"},
    {"all pages inside", 101, 4, "", nullptr, ""},
    {"a text that names no page passes", 101, 12, "", "xyz", ""},
    {"prefixed pages pass with the range button", 101, 12, "A", "A1-A12", ""},
    {"all prefixed pages, more pages than allowed numbers", 101, 12, "A", nullptr, "allpages"},
    {"all prefixed pages, not more than allowed numbers", 101, 6, "A", nullptr, ""},
    {"a project without ranges", 102, 12, "", nullptr, ""},
    {"a range far larger than any document", 103, 40, "", nullptr, ""},
};

void PrintTo(const PageCheckCase& c, std::ostream* os) { *os << c.what; }

class PageCheckTest : public SendTest, public ::testing::WithParamInterface<PageCheckCase> {};

TEST_P(PageCheckTest, ChecksTheChosenPages) {
    const PageCheckCase& c = GetParam();
    SCOPED_TRACE(c.what);
    // The folder is created so that an accepted case can actually write its file.
    std::filesystem::create_directories(Temp() / "out");
    Settings()->SetSendTo(PMString("Folder"));
    Settings()->SetFolderPath(PMString((Temp() / "out").string()));
    UseProjects();
    SelectProject(c.project);
    std::vector<PageSection> sections;
    // One section from page 1 with this prefix numbers the pages A1, A2 and so on, which the check
    // compares by count: twelve pages against six allowed numbers is refused, six is accepted.
    if (*c.sectionPrefix) sections.push_back(PageSection{1, PMString(c.sectionPrefix), PageNumberStyle::kArabic, 1});
    NewDocument("Flyer.indd", c.pages, false, sections);
    OpenSendDialog();
    // With no range given, the range box keeps the all-pages text it was opened with.
    if (c.range) {
        ASSERT_TRUE(UIDriver::SetDialogText("rangebox", PMString(c.range)).ok);
    }

    const auto start = std::chrono::steady_clock::now();
    const bool closed = PressOK();
    // OK must return within five seconds even for project 103, whose range holds two billion
    // numbers.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    const std::string refused = c.refusedWith;
    EXPECT_EQ(closed, refused.empty());
    const auto keys = AlertKeys();
    // The outside-range alert is recognised by its key.
    const bool outsideAlert =
        std::find(keys.begin(), keys.end(), "0x6c2d1kQLUIPagesOutsideRange") != keys.end();
    EXPECT_EQ(outsideAlert, !refused.empty());
    // A refusal keeps the dialog open, selects the widget named by refusedWith, and shows exactly
    // one alert.
    if (!closed) {
        EXPECT_EQ(Dialog().selectedRole.GetUTF8String(), refused);
        EXPECT_EQ(keys, std::vector<std::string>{"0x6c2d1kQLUIPagesOutsideRange"});
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, PageCheckTest, ::testing::ValuesIn(kCases));

}  // namespace
