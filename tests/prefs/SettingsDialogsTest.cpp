// The FTP and proxy settings dialogs: what they show, the login fields
// following the authentication box, the checks with their alerts (the port
// table included), what OK writes straight into the settings, and Cancel.
#include "tests/prefs/PrefsTest.h"

// Each helper opens the Preferences dialog and then the settings dialog over it, leaving two
// dialogs to cancel.
class SettingsDialogs : public PrefsTest {
protected:
    // The preferences panel with the FTP target, then the FTP dialog over it.
    void OpenFTP() {
        // The FTP Server target is needed because only that target shows the ftpsettings button.
        Settings()->SetSendTo(PMString("FTP Server"));
        OpenPrefs();
        OpenFromPrefs("ftpsettings");
        ASSERT_EQ(Dialog().title.GetUTF8String(), "FTP Settings");
    }
    void OpenProxy() {
        // The useproxy box is stored as on, since proxysettings is disabled while it is off.
        Settings()->SetUseProxy(kTrue);
        OpenPrefs();
        OpenFromPrefs("proxysettings");
        ASSERT_EQ(Dialog().title.GetUTF8String(), "Proxy Settings");
    }
};

// With authentication stored on, the FTP login fields start enabled, and pressing the box disables
// them. The proxy half stores no authentication flag, so its box starts off, and its fields are
// disabled but filled.
TEST_F(SettingsDialogs, TheyShowTheStoredValuesAndTheBoxGovernsTheLogin) {
    auto s = Settings();
    s->SetFTPHost(PMString("ftp.example.com"));
    s->SetFTPPort(2121);
    s->SetFTPFolder(PMString("/in/box"));
    s->SetFTPAuthentication(kTrue);
    s->SetFTPUserName(PMString("ftpuser"));
    s->SetFTPPassword(PMString("ftppass"));
    s->SetFTPActiveMode(kTrue);
    OpenFTP();
    EXPECT_EQ(Text("host"), "ftp.example.com");
    EXPECT_EQ(Text("port"), "2121");
    EXPECT_EQ(Text("folder"), "/in/box");
    EXPECT_TRUE(Widget("authentication").selected);
    EXPECT_TRUE(Widget("user").enabled);
    EXPECT_TRUE(Widget("password").enabled);
    EXPECT_EQ(Text("user"), "ftpuser");
    EXPECT_EQ(BoxText("password"), "ftppass");
    EXPECT_EQ(Text("password"), "********");
    EXPECT_TRUE(Widget("activemode").selected);
    Press("authentication");
    EXPECT_FALSE(Widget("user").enabled);
    EXPECT_FALSE(Widget("password").enabled);
    PressCancel();
    PressCancel();

    s->SetProxyAddress(PMString("proxy.example.com"));
    s->SetProxyPort(3128);
    s->SetProxyUserName(PMString("puser"));
    s->SetProxyPassword(PMString("ppass"));
    OpenProxy();
    EXPECT_EQ(Text("address"), "proxy.example.com");
    EXPECT_EQ(Text("port"), "3128");
    EXPECT_FALSE(Widget("authentication").selected);
    EXPECT_FALSE(Widget("user").enabled);  // disabled, but holding the stored values
    EXPECT_EQ(Text("user"), "puser");
    EXPECT_EQ(BoxText("password"), "ppass");
    Press("authentication");
    EXPECT_TRUE(Widget("user").enabled);
    EXPECT_TRUE(Widget("password").enabled);
}

// The port is read as a number, with spaces around it allowed, truncated toward zero and then kept
// within 0–65535. For example, "21.9" stores 21 and "-0.5" stores 0, while "65536", "-1" and
// trailing text are refused.
TEST_F(SettingsDialogs, ThePortMustBeANumberFrom0To65535TruncatedTowardZero) {
    struct Case {
        const char* text;
        int32 stored;  // -1: refused
    };
    const Case cases[] = {
        {"65535", 65535}, {"65536", -1}, {"-1", -1}, {"21.9", 21}, {"0", 0},
        {" 8021 ", 8021}, {"-0.5", 0},
        // Text that is not a number is refused rather than stored as 0.
        {"abc", -1}, {"", -1}, {"21abc", -1},
    };
    Settings()->SetFTPPort(21);
    Settings()->SetFTPHost(PMString("ftp.example.com"));
    OpenFTP();
    // The Preferences dialog stays open underneath, and each case reopens the FTP dialog over it.
    PressCancel();  // each case opens it anew over the preferences dialog
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("port \"") + c.text + "\"");
        // Resetting to 21 shows that a refused port keeps the stored value, whatever an earlier
        // case wrote.
        Settings()->SetFTPPort(21);
        alerts_.shown.clear();
        OpenFromPrefs("ftpsettings");
        Set("port", c.text);
        const bool closed = PressOK();
        EXPECT_EQ(closed, c.stored >= 0);
        if (c.stored >= 0) {
            EXPECT_TRUE(AlertKeys().empty());
            EXPECT_EQ(Settings()->GetFTPPort(), c.stored);
        } else {
            EXPECT_EQ(AlertKeys(), std::vector<std::string>{"0x6c2d1kQLUIPortNumberError"});
            EXPECT_EQ(Dialog().selectedRole.GetUTF8String(), "port");
            EXPECT_EQ(Settings()->GetFTPPort(), 21);
            // A refused OK leaves the FTP dialog open, so Cancel returns to Preferences.
            PressCancel();
        }
    }
}

// The host or address is checked before the user, and the user before the password. Each failing
// row breaks only its own check and must name that widget. With authentication off, an empty login
// is accepted.
TEST_F(SettingsDialogs, TheChecksGoInOrderAndNameTheirWidget) {
    struct Case {
        const char* name;
        bool proxy;
        const char* host;
        bool authentication;
        const char* user;
        const char* password;
        const char* key;  // nullptr: accepted
        const char* selected;
    };
    const Case cases[] = {
        {"FTP host blank", false, "  ", true, "", "", "0x6c2d1kQLUIFTPHostEmptyError", "host"},
        {"proxy address blank", true, " ", false, "", "", "0x6c2d1kQLUIProxyAddressEmptyError", "address"},
        {"user blank", false, "h", true, "  ", "p", "0x6c2d1kQLUIUserNameEmptyError", "user"},
        {"password blank", true, "h", true, "u", " ", "0x6c2d1kQLUIPasswordEmptyError", "password"},
        {"no authentication, no login", false, "h", false, "", "", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alerts_.shown.clear();
        if (c.proxy) OpenProxy(); else OpenFTP();
        Set(c.proxy ? "address" : "host", c.host);
        // The login fields take text while the box is on.
        if (!Widget("authentication").selected) Press("authentication");
        Set("port", "21");
        Set("user", c.user);
        Set("password", c.password);
        if (!c.authentication) Press("authentication");
        const bool closed = PressOK();
        EXPECT_EQ(closed, c.key == nullptr);
        if (c.key) {
            EXPECT_EQ(AlertKeys(), std::vector<std::string>{c.key});
            EXPECT_EQ(Dialog().selectedRole.GetUTF8String(), c.selected);
            PressCancel();
        }
        PressCancel();  // the preferences dialog
    }
}

// OK in the FTP dialog writes straight into the settings. Host and user are trimmed, the password
// loses only its outer spaces, and an empty folder is kept. The login is written even with the box
// off, and cancelling Preferences afterwards does not undo any of it.
TEST_F(SettingsDialogs, OKWritesTheFieldsStrippedAndDirectlyWhateverThePreferencesDialogDoes) {
    auto s = Settings();
    s->SetFTPAuthentication(kTrue);
    OpenFTP();
    Set("host", "  ftp.example.com ");
    Set("port", "2121");
    Set("folder", "");
    Set("user", " someone ");
    Set("password", " pass word ");
    Press("authentication");  // off: the login is still written
    Press("activemode");
    EXPECT_TRUE(PressOK());
    EXPECT_EQ(s->GetFTPHost().GetUTF8String(), "ftp.example.com");
    EXPECT_EQ(s->GetFTPPort(), 2121);
    EXPECT_EQ(s->GetFTPFolder().GetUTF8String(), "");
    EXPECT_FALSE(s->GetFTPAuthentication());
    EXPECT_EQ(s->GetFTPUserName().GetUTF8String(), "someone");
    EXPECT_EQ(s->GetFTPPassword().GetUTF8String(), "pass word");
    EXPECT_TRUE(s->GetFTPActiveMode());
    // The folder "/" is kept as it is too.
    OpenFromPrefs("ftpsettings");
    Set("folder", "/");
    EXPECT_TRUE(PressOK());
    EXPECT_EQ(s->GetFTPFolder().GetUTF8String(), "/");
    PressCancel();  // the preferences dialog: the FTP values stay
    EXPECT_EQ(s->GetFTPHost().GetUTF8String(), "ftp.example.com");

    // The proxy values are checked after Preferences is cancelled, so they come from the proxy
    // dialog's OK alone.
    OpenProxy();
    Set("address", " proxy.example.com ");
    Set("port", "3128");
    Press("authentication");
    Set("user", "puser");
    Set("password", "ppass");
    EXPECT_TRUE(PressOK());
    PressCancel();
    EXPECT_EQ(s->GetProxyAddress().GetUTF8String(), "proxy.example.com");
    EXPECT_EQ(s->GetProxyPort(), 3128);
    EXPECT_TRUE(s->GetProxyAuthentication());
    EXPECT_EQ(s->GetProxyUserName().GetUTF8String(), "puser");
    EXPECT_EQ(s->GetProxyPassword().GetUTF8String(), "ppass");
}

// Cancel on the FTP dialog keeps both the stored host and the stored port.
TEST_F(SettingsDialogs, CancelStoresNothing) {
    Settings()->SetFTPHost(PMString("ftp.example.com"));
    const QLSettingsData before = Stored();
    OpenFTP();
    Set("host", "other.example.com");
    Set("port", "99");
    PressCancel();
    EXPECT_EQ(Settings()->GetFTPHost().GetUTF8String(), "ftp.example.com");
    EXPECT_EQ(Settings()->GetFTPPort(), before.FTPPort);
}
