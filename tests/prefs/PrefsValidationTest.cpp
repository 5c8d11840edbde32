// OK in the preferences panel: the field checks with their alerts, the trial
// login against a real qlserver, what the settings command stores, Cancel,
// and apply-and-refresh.
#include <algorithm>

#include "quillonui/common/QLGlobals.h"
#include "tests/prefs/PrefsTest.h"
#include "tests/support/QlServerInstance.h"
#include "tests/support/LoopbackPorts.h"

class PrefsValidation : public PrefsTest {
protected:
    // Stores a complete login so that only the field a test changes can fail a check.
    void StoreLogin(const std::string& url) {
        auto s = Settings();
        s->SetUserName(PMString("designer"));
        s->SetPassword(PMString("proof123"));
        s->SetServerURL(PMString(url));
    }
};

// Each case spoils one field, or turns the proxy box on with no address, and then presses OK. The
// dialog must stay open with the named widget selected, and after Cancel the snapshot must equal
// the one taken before.
TEST_F(PrefsValidation, EachFieldCheckStopsOKWithItsWarningAndStoresNothing) {
    struct Case {
        const char* name;
        const char* role;
        const char* text;  // typed into `role` (a check box is pressed instead)
        const char* key;
        const char* selected;
    };
    const Case cases[] = {
        {"blank user name", "username", "   ", "0x6c2d1kQLUIUserNameEmptyError", "username"},
        {"blank password", "password", " \t ", "0x6c2d1kQLUIPasswordEmptyError", "password"},
        {"blank URL", "serverurl", "  ", "0x6c2d1kQLUIUrlEmptyError", "serverurl"},
        {"proxy without address", "useproxy", nullptr, "0x6c2d1kQLUIProxySettingsEmptyError", "proxysettings"},
    };
    // The case list includes this URL as its unreachable server, so an attempted login would add a
    // second alert.
    StoreLogin(qltest::UnusedServerURL());
    const QLSettingsData before = Stored();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Alerts are cleared per case so that AlertKeys holds only this case's alerts.
        alerts_.shown.clear();
        OpenPrefs();
        if (c.text)
            Set(c.role, c.text);
        else
            Press(c.role);
        EXPECT_FALSE(PressOK());
        // No login was tried: the only alert is the field's.
        EXPECT_EQ(AlertKeys(), std::vector<std::string>{c.key});
        EXPECT_EQ(Dialog().selectedRole.GetUTF8String(), c.selected);
        PressCancel();
        EXPECT_TRUE(Stored() == before);
    }
}

// OK is expected to set g_ForceRefresh only when the user name or URL differs from the stored one;
// spaces around either do not count, and a password change alone does not count. Each case then
// fails a later check, so the flag is read without any login being tried.
TEST_F(PrefsValidation, OnlyARealChangeOfUserOrURLForcesAFullRefresh) {
    // Each case stops before the trial login (which would use the flag up).
    struct Case {
        const char* name;
        const char* role;
        const char* text;
        bool stopAtPassword;  // else at the proxy check
        bool forced;
    };
    const Case cases[] = {
        {"user name with spaces around", "username", "  designer ", true, false},
        {"another user name", "username", "viewer", true, true},
        {"URL with spaces around", "serverurl", " http://127.0.0.1:9/ ", false, false},
        {"another URL", "serverurl", "http://127.0.0.1:10/", false, true},
        {"another password alone", "password", "changed", false, false},
    };
    StoreLogin("http://127.0.0.1:9/");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case because an earlier case may have set it.
        g_ForceRefresh = kFalse;
        OpenPrefs();
        Set(c.role, c.text);
        if (c.stopAtPassword)
            Set("password", "");
        else
            Press("useproxy");
        EXPECT_FALSE(PressOK());
        EXPECT_EQ(g_ForceRefresh.load() != kFalse, c.forced);
        PressCancel();
    }
}

// The server starts after the base SetUp. A failed ASSERT in SetUp stops the test before its body
// runs.
class PrefsLogin : public PrefsValidation {
protected:
    void SetUp() override {
        PrefsValidation::SetUp();
        ASSERT_TRUE(server_.Start());
    }
    qltest::QlServerInstance server_;
};

// The stored URL reaches no server, so OK can only succeed with the typed URL. The typed user
// name, password, URL and path carry spaces that must not reach the store.
TEST_F(PrefsLogin, AnAcceptedLoginStoresTheFieldsThroughTheSettingsCommand) {
    StoreLogin(qltest::UnusedServerURL());
    auto s = Settings();
    s->SetIDServerPath(PMString("/hot"));
    s->SetFTPHost(PMString("ftp.example.com"));
    OpenPrefs();
    Set("username", "  designer ");
    Set("password", " proof123 ");
    Set("serverurl", " " + server_.Url("") + " ");
    Choose("sendto", "Folder");
    Set("path", "  /proofs/out ");
    Press("showstatus");  // on by default: now off
    Choose("defaultstatus", "Approved");
    Choose("defaultpreset", "[Smallest File Size]");
    // Relink starts off, so this press turns it on; useproxy is never pressed and stays off.
    Press("relink");
    Press("changestatus");
    Choose("statusonopen", "Draft");
    EXPECT_TRUE(PressOK()) << ::testing::PrintToString(AlertKeys());
    EXPECT_TRUE(AlertKeys().empty()) << ::testing::PrintToString(AlertKeys());

    const QLSettingsData d = Stored();
    EXPECT_EQ(d.UserName.GetUTF8String(), "designer");
    EXPECT_EQ(d.Password.GetUTF8String(), "proof123");
    EXPECT_EQ(d.ServerURL.GetUTF8String(), server_.Url(""));
    EXPECT_EQ(d.SendTo.GetUTF8String(), "Folder");
    EXPECT_EQ(d.FolderPath.GetUTF8String(), "/proofs/out");
    EXPECT_EQ(d.IDServerPath.GetUTF8String(), "/hot");  // not the target: kept
    EXPECT_FALSE(d.ShowStatusOnSend);
    EXPECT_EQ(d.DefaultStatus.GetUTF8String(), "Approved");
    EXPECT_EQ(d.DefaultPreset.GetUTF8String(), "[Smallest File Size]");
    EXPECT_TRUE(d.AutomaticRelink);
    EXPECT_TRUE(d.ChangeStatusOnOpen);
    EXPECT_EQ(d.ChangeStatusTo.GetUTF8String(), "Draft");
    EXPECT_FALSE(d.UseProxy);
    EXPECT_EQ(d.FTPHost.GetUTF8String(), "ftp.example.com");  // the FTP dialog's field
}

// Rows without a typed path leave both paths as the previous row stored them. The Folder row shows
// that a typed path is trimmed before it is stored.
TEST_F(PrefsLogin, EachSendTargetChosenIsStoredWithItsPath) {
    // Each row starts from the target the row before stored, so a choice
    // that is not stored shows as the old target.
    struct Case {
        const char* target;
        const char* typedPath;  // nullptr: the path field is hidden
        const char* folderPath;
        const char* idServerPath;
    };
    const Case cases[] = {
        {"FTP Server", nullptr, "/stored/folder", "/stored/hot"},
        {"Folder", " /proofs/out ", "/proofs/out", "/stored/hot"},
        {"InDesign Server", "/proofs/hot", "/proofs/out", "/proofs/hot"},
        {"Quillon", nullptr, "/proofs/out", "/proofs/hot"},
        {"FTP Server", nullptr, "/proofs/out", "/proofs/hot"},
    };
    StoreLogin(server_.Url(""));
    auto s = Settings();
    s->SetSendTo(PMString("Mail"));  // none of the four: nothing selected at first
    s->SetFolderPath(PMString("/stored/folder"));
    s->SetIDServerPath(PMString("/stored/hot"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        OpenPrefs();
        Choose("sendto", c.target);
        if (c.typedPath) Set("path", c.typedPath);
        ASSERT_TRUE(PressOK()) << ::testing::PrintToString(AlertKeys());
        const QLSettingsData d = Stored();
        EXPECT_EQ(d.SendTo.GetUTF8String(), c.target);
        EXPECT_EQ(d.FolderPath.GetUTF8String(), c.folderPath);
        EXPECT_EQ(d.IDServerPath.GetUTF8String(), c.idServerPath);
        // The dialog opens again on the stored choice.
        OpenPrefs();
        EXPECT_EQ(Item("sendto"), c.target);
        PressCancel();
    }
}

// Both cases get past the field checks and fail at the trial login. The dialog stays open with
// username selected, and at least one alert must contain the reason text.
TEST_F(PrefsLogin, AFailedTrialLoginKeepsTheDialogOpenOnTheUserName) {
    struct Case {
        const char* name;
        std::string url;
        const char* password;
        const char* says;  // part of the alert that tells why
    };
    const Case cases[] = {
        {"wrong password", server_.Url(""), "wrong", "did not accept the user name or password"},
        {"unreachable server", qltest::UnusedServerURL(), "proof123", "Could not connect to the Quillon server"},
    };
    StoreLogin(server_.Url(""));
    const QLSettingsData before = Stored();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alerts_.shown.clear();
        OpenPrefs();
        Set("serverurl", c.url);
        Set("password", c.password);
        EXPECT_FALSE(PressOK());
        EXPECT_EQ(Dialog().selectedRole.GetUTF8String(), "username");
        // The alert is matched on a substring of its shown text, not on its key.
        const auto told = std::find_if(alerts_.shown.begin(), alerts_.shown.end(), [&](const AlertRequest& a) {
            return a.message.Shown().GetUTF8String().find(c.says) != std::string::npos;
        });
        EXPECT_NE(told, alerts_.shown.end()) << ::testing::PrintToString(AlertKeys());
        PressCancel();
        EXPECT_TRUE(Stored() == before);
    }
}

// After edits to a field, the target and a box, Cancel closes the only open dialog and leaves the
// snapshot unchanged.
TEST_F(PrefsLogin, CancelStoresNothing) {
    StoreLogin(server_.Url(""));
    const QLSettingsData before = Stored();
    OpenPrefs();
    Set("username", "viewer");
    Choose("sendto", "FTP Server");
    Press("relink");
    PressCancel();
    EXPECT_EQ(OpenDialogs(), 0u);
    EXPECT_TRUE(Stored() == before);
}

// applyrefresh stores the fields like OK, but the Preferences dialog stays open, as the count of 1
// shows.
TEST_F(PrefsLogin, ApplyAndRefreshStoresAndStaysOpen) {
    StoreLogin(server_.Url(""));
    OpenPrefs();
    Set("username", "viewer");
    Set("password", "view123");
    Press("applyrefresh");
    EXPECT_EQ(OpenDialogs(), 1u);
    EXPECT_EQ(Stored().UserName.GetUTF8String(), "viewer");
    EXPECT_EQ(Stored().Password.GetUTF8String(), "view123");
    // A refused check selects the widget and stores nothing.
    Set("password", " ");
    Press("applyrefresh");
    EXPECT_EQ(Dialog().selectedRole.GetUTF8String(), "password");
    EXPECT_EQ(Stored().Password.GetUTF8String(), "view123");
}
