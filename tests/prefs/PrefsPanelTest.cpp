// The preferences panel: what its initialisers show, its layout per send
// target, switching the target, its check boxes and the folder chooser.
#include "tests/prefs/PrefsTest.h"

namespace {

// One row of what the panel must show for a send target: the item selected in the sendto list,
// whether the path row and the FTP settings button are visible, the path field's text, and which
// of the two layouts ExpectLayout checks.
struct Expected {
    const char* sendTo;
    const char* item;
    bool pathShown;
    bool ftpShown;
    const char* path;
    bool quillonLayout;
};

// Checks the vertical layout the panel gives a send target. With the quillon layout the send group
// ends at 200 and the lower widgets start at T = 230; otherwise it ends at 230 and T = 260, so the
// gap between them is 30 both times. For example, with T = 260 the lower group spans 260–370, the
// change-status and status-on-open row spans 380–400, and relink spans 410–430.
void ExpectLayout(const PrefsTest* t, const WidgetDescription& sendGroup, const WidgetDescription& lower,
                  const WidgetDescription& change, const WidgetDescription& onOpen, const WidgetDescription& relink,
                  bool quillon) {
    (void)t;
    // The top group ends at 130 in the panel's resource.
    const PMReal T = quillon ? 230 : 260;
    EXPECT_EQ(sendGroup.frame.Bottom(), quillon ? 200 : 230);
    EXPECT_EQ(sendGroup.frame.Top(), 140);  // only the bottom moves
    EXPECT_EQ(lower.frame.Top(), T);
    EXPECT_EQ(lower.frame.Bottom(), T + 110);
    EXPECT_EQ(change.frame.Top(), T + 120);
    EXPECT_EQ(change.frame.Bottom(), T + 140);
    EXPECT_EQ(onOpen.frame.Top(), T + 120);
    EXPECT_EQ(onOpen.frame.Bottom(), T + 140);
    EXPECT_EQ(relink.frame.Top(), T + 150);
    EXPECT_EQ(relink.frame.Bottom(), T + 170);
    EXPECT_EQ(lower.frame.Left(), 10);  // left and right edges stay
    EXPECT_EQ(lower.frame.Right(), 610);
}

}  // namespace

class PrefsPanel : public PrefsTest {
protected:
    // Compares the front dialog with one Expected row. The path label, path field and browse
    // button must all share one visibility, and the trace names the target so a failing row inside
    // a loop can be identified.
    void ExpectTarget(const Expected& e) {
        SCOPED_TRACE(e.sendTo);
        EXPECT_EQ(Item("sendto"), e.item);
        EXPECT_EQ(Widget("pathlabel").visible, e.pathShown);
        EXPECT_EQ(Widget("path").visible, e.pathShown);
        EXPECT_EQ(Widget("browse").visible, e.pathShown);
        EXPECT_EQ(Widget("ftpsettings").visible, e.ftpShown);
        EXPECT_EQ(Text("path"), e.path);
        ExpectLayout(this, Widget("sendtogroup"), Widget("lowergroup"), Widget("changestatus"),
                     Widget("statusonopen"), Widget("relink"), e.quillonLayout);
    }
};

// Every value is written straight into the stored settings before the dialog opens, so what the
// widgets show can only come from the panel's initialisers.
TEST_F(PrefsPanel, TheInitialisersShowTheStoredSettings) {
    auto s = Settings();
    s->SetUserName(PMString("jane"));
    s->SetPassword(PMString("s3cret"));
    s->SetServerURL(PMString("http://127.0.0.1:9/"));
    s->SetSendTo(PMString("Folder"));
    s->SetFolderPath(PMString("/proofs/out"));
    s->SetDefaultStatus(PMString("First Proof"));
    s->SetDefaultPreset(PMString("[Press Quality]"));
    s->SetAutomaticRelink(kTrue);
    s->SetUseProxy(kTrue);
    s->SetChangeStatusOnOpen(kTrue);
    s->SetChangeStatusTo(PMString("Approved"));
    s->SetShowStatusOnSend(kFalse);
    OpenPrefs();

    EXPECT_EQ(Text("username"), "jane");
    // BoxText reads the text box itself, while Text reads the widget listing, which masks the
    // password.
    EXPECT_EQ(BoxText("password"), "s3cret");
    EXPECT_EQ(Widget("password").kind, "passwordbox");
    EXPECT_EQ(Text("password"), "********");  // the listing never shows it
    EXPECT_EQ(Text("serverurl"), "http://127.0.0.1:9/");
    // A stored Folder target shows the path row with the stored folder path, hides the FTP button
    // and uses the taller layout.
    ExpectTarget({"Folder", "Folder", true, false, "/proofs/out", false});
    EXPECT_FALSE(Widget("showstatus").selected);

    // The cached projects document names First Proof twice (ids 2 and 5), and the list keeps both,
    // giving four items. The stored name then selects index 3, the later of the two, not index 1.
    const WidgetDescription status = Widget("defaultstatus");
    ASSERT_EQ(status.items.size(), 4u);
    EXPECT_EQ(status.items[1].GetUTF8String(), "First Proof");
    EXPECT_EQ(status.selectedItem, 3);  // the last of the two named so
    EXPECT_EQ(Item("defaultpreset"), "[Press Quality]");
    EXPECT_TRUE(Widget("relink").selected);
    EXPECT_TRUE(Widget("useproxy").selected);
    EXPECT_TRUE(Widget("proxysettings").enabled);
    EXPECT_TRUE(Widget("changestatus").selected);
    EXPECT_TRUE(Widget("statusonopen").enabled);
    EXPECT_EQ(Item("statusonopen"), "Approved");
}

// Names that match no item leave the selection at index 0. With useproxy and changestatus left at
// their stored defaults, the widgets they govern start disabled, while showstatus starts on.
TEST_F(PrefsPanel, UnmatchedNamesSelectTheFirstItemAndBoxesOffDisableTheirWidgets) {
    auto s = Settings();
    s->SetDefaultStatus(PMString("Gone"));
    s->SetDefaultPreset(PMString("[Gone]"));
    s->SetChangeStatusTo(PMString("Gone"));
    OpenPrefs();
    EXPECT_EQ(Widget("defaultstatus").selectedItem, 0);
    EXPECT_EQ(Widget("defaultpreset").selectedItem, 0);
    EXPECT_EQ(Widget("statusonopen").selectedItem, 0);
    EXPECT_FALSE(Widget("proxysettings").enabled);
    EXPECT_FALSE(Widget("statusonopen").enabled);
    EXPECT_TRUE(Widget("showstatus").selected);
}

// Each row stores its target and all three paths, opens the dialog, checks it and cancels, so the
// next row reopens from the store. The path field holds the folder path, the server path or the
// FTP host depending on the target. Mail matches no item, so nothing is selected and the taller
// layout is used.
TEST_F(PrefsPanel, TheLayoutFollowsTheStoredSendTarget) {
    const Expected cases[] = {
        {"Quillon", "Quillon", false, false, "", true},
        {"Folder", "Folder", true, false, "/folder", false},
        {"InDesign Server", "InDesign Server", true, false, "/hot", false},
        {"FTP Server", "FTP Server", false, true, "ftp.example.com", false},
        {"Mail", "", false, false, "", false},  // another value: nothing selected
    };
    for (const Expected& e : cases) {
        auto s = Settings();
        s->SetSendTo(PMString(e.sendTo));
        s->SetFolderPath(PMString("/folder"));
        s->SetIDServerPath(PMString("/hot"));
        s->SetFTPHost(PMString("ftp.example.com"));
        OpenPrefs();
        ExpectTarget(e);
        PressCancel();
    }
}

// Choosing a target reloads the path field from that target's stored value, so the typed /typed is
// lost after the trip through FTP Server.
TEST_F(PrefsPanel, SwitchingTheTargetShowsTheStoredPathNotWhatWasTyped) {
    auto s = Settings();
    s->SetFolderPath(PMString("/stored/folder"));
    s->SetIDServerPath(PMString("/stored/hot"));
    s->SetFTPHost(PMString("ftp.example.com"));
    OpenPrefs();
    ExpectTarget({"Quillon", "Quillon", false, false, "", true});
    Choose("sendto", "Folder");
    ExpectTarget({"Folder", "Folder", true, false, "/stored/folder", false});
    Set("path", "/typed");
    Choose("sendto", "FTP Server");
    ExpectTarget({"FTP Server", "FTP Server", false, true, "ftp.example.com", false});
    Choose("sendto", "Folder");
    ExpectTarget({"Folder", "Folder", true, false, "/stored/folder", false});
    Choose("sendto", "InDesign Server");
    ExpectTarget({"InDesign Server", "InDesign Server", true, false, "/stored/hot", false});
    // Going back to the first target hides the path row and restores the shorter layout, but the
    // hidden field keeps the last path it showed.
    Choose("sendto", "Quillon");
    ExpectTarget({"Quillon", "Quillon", false, false, "/stored/hot", true});
}

// Both boxes start off, so each press toggles its box, and the governed button or list follows it.
TEST_F(PrefsPanel, CheckBoxesEnableTheWidgetsTheyGovern) {
    OpenPrefs();
    Press("useproxy");
    EXPECT_TRUE(Widget("proxysettings").enabled);
    Press("useproxy");
    EXPECT_FALSE(Widget("proxysettings").enabled);
    Press("changestatus");
    EXPECT_TRUE(Widget("statusonopen").enabled);
    Press("changestatus");
    EXPECT_FALSE(Widget("statusonopen").enabled);
}

TEST_F(PrefsPanel, BrowseWritesTheChosenFolderAndACancelKeepsThePath) {
    Settings()->SetSendTo(PMString("Folder"));
    Settings()->SetFolderPath(PMString("/before"));
    OpenPrefs();
    // A queued nullopt answers the chooser with a cancel, which leaves the path field unchanged.
    // Both presses record the chooser's title, and the stored folder path is still the old one
    // because nothing was confirmed with OK.
    folders_.answers.push_back(std::nullopt);
    Press("browse");
    EXPECT_EQ(Text("path"), "/before");
    folders_.answers.push_back(std::string("/chosen/proofs"));
    Press("browse");
    EXPECT_EQ(Text("path"), "/chosen/proofs");
    ASSERT_EQ(folders_.titles.size(), 2u);
    EXPECT_EQ(folders_.titles[0], "Choose the folder to send to");
    EXPECT_EQ(Stored().FolderPath.GetUTF8String(), "/before");  // stored only by OK
}
