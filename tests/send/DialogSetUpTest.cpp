// The send dialog as it opens: its layout for each target, the preset and
// status preselection, the title and the page choice.
#include "host/app/UIDriver.h"
#include "tests/send/SendTest.h"

namespace {

class DialogSetUpTest : public SendTest {
protected:
    // The document opened is a twelve-page, unsaved "Flyer.indd", and project 101 is selected
    // unless another project is passed.
    void Open(const char* target, bool showStatus = true, int32 project = 101) {
        Settings()->SetSendTo(PMString(target));
        Settings()->SetShowStatusOnSend(showStatus ? kTrue : kFalse);
        UseProjects();
        SelectProject(project);
        NewDocument("Flyer.indd", 12, false);
        OpenSendDialog();
    }
    // Returns only the top and bottom of the widget with this role, since the layout cases differ
    // only vertically.
    std::pair<PMReal, PMReal> Vertical(const std::string& role) const {
        const PMRect r = DialogFrame(role);
        return {r.Top(), r.Bottom()};
    }
};

// height is the dialog's height, and most expected frames are derived from it. pagesTop is the top
// of the pages group, which is always 90 tall.
struct LayoutCase {
    const char* target;
    bool showStatus;
    int height;
    bool optionsShown;
    bool presetShown;
    bool fileNameRowShown;
    int pagesTop;
};

// Showing the status row adds 30 to the height and to pagesTop for each target. InDesign Server
// hides the preset, and it shows the options only together with the status row.
const LayoutCase kLayouts[] = {
    {"Quillon", false, 250, true, true, false, 90},
    {"Quillon", true, 280, true, true, false, 120},
    {"Folder", false, 290, true, true, true, 90},
    {"Folder", true, 320, true, true, true, 120},
    {"FTP Server", false, 290, true, true, true, 90},
    {"FTP Server", true, 320, true, true, true, 120},
    {"InDesign Server", false, 210, false, false, true, 20},
    {"InDesign Server", true, 290, true, false, true, 90},
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.target << (c.showStatus ? " with" : " without") << " status row";
}

class LayoutTest : public DialogSetUpTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, LaysTheDialogOutForTheTarget) {
    const LayoutCase& c = GetParam();
    SCOPED_TRACE(std::string(c.target) + (c.showStatus ? " with" : " without") + " the status row");
    Open(c.target, c.showStatus);
    // With h = 250 (Quillon, no status row), the expectations are: dialog bottom 240, OK and
    // Cancel 200–220, file name row 160–180, options bottom 80, and status 30–50.
    const PMReal h = c.height;
    const bool quillon = std::string(c.target) == "Quillon";

    EXPECT_EQ(Dialog().frame.Bottom(), h - 10);
    EXPECT_EQ(Vertical("ok"), std::make_pair(h - 50, h - 30));
    EXPECT_EQ(Vertical("cancel"), std::make_pair(h - 50, h - 30));
    // The file name row's frame is checked even for Quillon, where the row is hidden.
    EXPECT_EQ(Vertical("filenamerow"), std::make_pair(h - 90, h - 70));
    EXPECT_EQ(Vertical("pages"), std::make_pair(PMReal(c.pagesTop), PMReal(c.pagesTop + 90)));

    EXPECT_EQ(Widget("options").visible, c.optionsShown);
    EXPECT_EQ(Widget("preset").visible, c.presetShown);
    EXPECT_EQ(Widget("presetlabel").visible, c.presetShown);
    EXPECT_EQ(Widget("filenamerow").visible, c.fileNameRowShown);
    EXPECT_EQ(Widget("status").visible, c.showStatus);
    EXPECT_EQ(Widget("statuslabel").visible, c.showStatus);
    if (c.optionsShown) {
        // For Quillon everything above the file name row sits 40 lower relative to h, so in both
        // cases the options end at 80 and the status row starts at 30.
        EXPECT_EQ(DialogFrame("options").Bottom(), quillon ? h - 170 : h - 210);
        const PMReal top = quillon ? h - 220 : h - 260;
        EXPECT_EQ(Vertical("status"), std::make_pair(top, top + 20));
        EXPECT_EQ(Vertical("statuslabel"), std::make_pair(top, top + 20));
    }
    // The status drop-down is filled and selected whether shown or not.
    EXPECT_EQ(Item("status"), "Draft");
}

INSTANTIATE_TEST_SUITE_P(Targets, LayoutTest, ::testing::ValuesIn(kLayouts));

TEST_F(DialogSetUpTest, AnotherTargetKeepsTheResourceLayout) {
    Open("Dropbox");
    // A target without a layout case keeps the resource's frame of 420 by 310, so the pages group
    // and the OK button stay where the resource puts them.
    EXPECT_EQ(Dialog().frame, PMRect(0, 0, 420, 310));
    EXPECT_EQ(Vertical("pages"), std::make_pair(PMReal(120), PMReal(210)));
    EXPECT_EQ(Vertical("ok"), std::make_pair(PMReal(270), PMReal(290)));
    // The status and the file name are set up all the same.
    EXPECT_EQ(Item("status"), "Draft");
    // The default template composes this name from project 101's code, the document name without
    // ".indd" and the placeholder user text.
    EXPECT_EQ(Text("filename"), "P17_Flyer-user_input");
}

TEST_F(DialogSetUpTest, PreselectsThePresetIgnoringLetterCase) {
    Settings()->SetDefaultPreset(PMString("[press QUALITY]"));
    Open("Folder");
    // "[press QUALITY]" matches "[Press Quality]" without regard to letter case, and the item
    // shown is the list's own spelling.
    EXPECT_EQ(Item("preset"), "[Press Quality]");
    EXPECT_EQ(Widget("preset").items.size(), 5u);
    // The dialog is cancelled so that OpenSendDialog can reopen it with the new default preset.
    ASSERT_TRUE(UIDriver::PressDialogCancel().ok);

    Settings()->SetDefaultPreset(PMString("[No Such Preset]"));
    OpenSendDialog();
    // A default preset that matches no item falls back to index 0.
    EXPECT_EQ(Widget("preset").selectedItem, 0);
    EXPECT_EQ(Item("preset"), "[High Quality Print]");
}

TEST_F(DialogSetUpTest, PreselectsTheStatusIgnoringLetterCase) {
    Settings()->SetDefaultStatus(PMString("FIRST proof"));
    Open("Folder", false);
    EXPECT_FALSE(Widget("status").visible);
    // The status row is hidden, yet "FIRST proof" still selects "First Proof".
    EXPECT_EQ(Item("status"), "First Proof");
    std::vector<std::string> items;
    for (const auto& item : Widget("status").items) items.push_back(item.GetUTF8String());
    EXPECT_EQ(items, (std::vector<std::string>{"Draft", "First Proof", "Approved"}));
    ASSERT_TRUE(UIDriver::PressDialogCancel().ok);

    Settings()->SetDefaultStatus(PMString("Rejected"));
    OpenSendDialog();
    // "Rejected" is not among the project's statuses, so the first item, "Draft", is selected.
    EXPECT_EQ(Item("status"), "Draft");
}

TEST_F(DialogSetUpTest, TitleNamesTheProjectForOtherTargetsThanQuillon) {
    Open("Folder");
    // Any target other than Quillon puts the selected project's name, here "Spring", in quotes
    // after the title.
    EXPECT_EQ(Dialog().title.GetUTF8String(), "Send to Quillon \"Spring\"");
    ASSERT_TRUE(UIDriver::PressDialogCancel().ok);

    Settings()->SetSendTo(PMString("Quillon"));
    OpenSendDialog();
    EXPECT_EQ(Dialog().title.GetUTF8String(), "Send to Quillon");
}

TEST_F(DialogSetUpTest, WithoutAProjectTheStatusListStaysEmpty) {
    // A project of -1 selects none, so the title has no project name and the status list has no
    // items and no selection (-1).
    Open("Folder", true, -1);
    EXPECT_EQ(Dialog().title.GetUTF8String(), "Send to Quillon");
    EXPECT_TRUE(Widget("status").items.empty());
    EXPECT_EQ(Widget("status").selectedItem, -1);
}

TEST_F(DialogSetUpTest, StartsWithAllPagesAndTheirPageListText) {
    Settings()->SetSendTo(PMString("Quillon"));
    UseProjects();
    SelectProject(101);
    // The first section starts at page 1 with prefix "P", and the second starts at page 5 with
    // prefix "A", numbered from 1 again. The twelve pages therefore read P1–P4 and A1–A8.
    NewDocument("Book.indd", 12, false, std::vector<PageSection>{PageSection{1, PMString("P"), PageNumberStyle::kArabic, 1},
                                         PageSection{5, PMString("A"), PageNumberStyle::kArabic, 1}});
    OpenSendDialog();
    EXPECT_TRUE(Widget("allpages").selected);
    EXPECT_FALSE(Widget("range").selected);
    EXPECT_EQ(Text("rangebox"), "P1-P4,A1-A8");
}

}  // namespace
