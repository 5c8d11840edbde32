// Where the settings' passwords are kept: the desktop keyring (a real Secret
// Service, started by with-keyring.sh) with a settings file that holds none,
// the move of passwords out of a file written before, and the settings file
// itself where no Secret Service is reachable. Round trips go across runs of
// the host (the workspace's store reads the file anew).
#include <gtest/gtest.h>

#include "store/QLSecretStore.h"
#include "store/QLSettingsFormat.h"
#include "tests/store/StoreFixture.h"
#include "tests/support/QLHostSession.h"
#include "tests/support/TextFiles.h"

namespace {

// The settings file's line for a field ("" when it has none).
std::string FileLine(const fs::path& file, const std::string& field) {
    // The prefix includes "=", so looking up "Password" does not match the "ProxyPassword=" or
    // "FTPPassword=" lines.
    for (const std::string& line : qltest::Lines(ReadText(file)))
        if (line.starts_with(field + "=")) return line;
    return "";
}

class SecretsFixture : public StoreFixture {
protected:
    // The mode is set before the base set-up so that it is already in effect for whatever that
    // set-up starts. Both test names share this fixture and this mode, so whether the keyring or
    // the file is used depends on whether a Secret Service is reachable in the run.
    void SetUp() override {
        QLStore::SetPasswordStorage(QLStore::PasswordStorage::kKeyringWhenReachable);
        StoreFixture::SetUp();
    }
    void TearDown() override {
        StoreFixture::TearDown();
        // After the base teardown the mode goes back to the settings file, so tests outside this
        // fixture do not inherit keyring storage.
        QLStore::SetPasswordStorage(QLStore::PasswordStorage::kSettingsFile);
    }
    // Each password is set after its server or host and its user name, which are the attributes
    // its keyring item is looked up by below.
    void SetLogins() {
        auto s = Settings();
        s->SetUserName(PMString("designer"));
        s->SetServerURL(PMString("https://proof.example.com/"));
        s->SetPassword(PMString("login secret"));
        s->SetProxyAddress(PMString("proxy.example.com"));
        s->SetProxyUserName(PMString("puser"));
        s->SetProxyPassword(PMString("proxy secret"));
        s->SetFTPHost(PMString("ftp.example.com"));
        s->SetFTPUserName(PMString("fuser"));
        s->SetFTPPassword(PMString("ftp secret"));
    }
    void ExpectLogins() {
        auto s = Settings();
        EXPECT_EQ(s->GetPassword().GetUTF8String(), "login secret");
        EXPECT_EQ(s->GetProxyPassword().GetUTF8String(), "proxy secret");
        EXPECT_EQ(s->GetFTPPassword().GetUTF8String(), "ftp secret");
    }
    void ExpectNoPasswordInFile() {
        const std::string text = ReadText(file_);
        EXPECT_EQ(text.find("secret"), std::string::npos) << text;
        // In keyring mode each password field stays in the file as a line with an empty value; the
        // field itself is not removed.
        EXPECT_EQ(FileLine(file_, "Password"), "Password=");
        EXPECT_EQ(FileLine(file_, "ProxyPassword"), "ProxyPassword=");
        EXPECT_EQ(FileLine(file_, "FTPPassword"), "FTPPassword=");
    }
};

using KeyringSecrets = SecretsFixture;
using SettingsFileSecrets = SecretsFixture;

}  // namespace

TEST_F(KeyringSecrets, TheTestSessionOffersAnUnlockedKeyring) {
    std::string why;
    EXPECT_TRUE(QLSecretStore::OpenKeyring(why)) << why;
}

TEST_F(KeyringSecrets, PasswordsLiveInTheKeyringAndComeBackInTheNextRun) {
    SetLogins();
    ExpectNoPasswordInFile();
    // Restart makes the store read the file again, so the passwords that come back here can only
    // come from the keyring.
    Restart();
    ExpectLogins();
    EXPECT_TRUE(alerts_.shown.empty());
    // Another user name: the password follows it, the old item goes.
    Settings()->SetUserName(PMString("someone"));
    std::string why, value, error;
    auto keyring = QLSecretStore::OpenKeyring(why);
    ASSERT_TRUE(keyring) << why;
    // found starts as true, so the check that follows proves that Lookup cleared it and did not
    // simply leave it untouched.
    bool found = true;
    // A keyring item is keyed by the field name, the server URL and the user name. After the
    // rename, nothing is left under "designer", and the same password is found under "someone".
    ASSERT_TRUE(keyring->Lookup({"Password", "https://proof.example.com/", "designer"}, value, found, error)) << error;
    EXPECT_FALSE(found);
    ASSERT_TRUE(keyring->Lookup({"Password", "https://proof.example.com/", "someone"}, value, found, error)) << error;
    EXPECT_TRUE(found);
    EXPECT_EQ(value, "login secret");
    // An emptied password leaves nothing behind.
    Settings()->SetFTPPassword(PMString());
    // The FTP item's server attribute is the host with ":21" added, because no port is set for it
    // here.
    ASSERT_TRUE(keyring->Lookup({"FTPPassword", "ftp.example.com:21", "fuser"}, value, found, error)) << error;
    EXPECT_FALSE(found);
    Restart();
    EXPECT_EQ(Settings()->GetPassword().GetUTF8String(), "login secret");
    EXPECT_EQ(Settings()->GetFTPPassword().GetUTF8String(), "");
    ExpectNoPasswordInFile();
}

TEST_F(KeyringSecrets, AFileWithPasswordsInTheClearMovesThemIntoTheKeyring) {
    QLSettingsData old;
    old.UserName = PMString("designer");
    old.ServerURL = PMString("https://proof.example.com/");
    old.Password = PMString("login secret");
    old.ProxyAddress = PMString("proxy.example.com");
    old.ProxyUserName = PMString("puser");
    old.ProxyPassword = PMString("proxy secret");
    old.FTPHost = PMString("ftp.example.com");
    old.FTPUserName = PMString("fuser");
    old.FTPPassword = PMString("ftp secret");
    // The host is dropped before the clear-text file is written and a new one is made after it, so
    // the file is read at start-up like a file left by an earlier run.
    host_.reset();
    WriteText(file_, QLSettingsFormat::Format(old, {}));
    host_ = std::make_unique<HostApplication>();
    ExpectLogins();
    // The move happens during start-up itself: before any restart, the passwords already read back
    // and the file already holds none.
    ExpectNoPasswordInFile();
    Restart();
    ExpectLogins();
    EXPECT_TRUE(alerts_.shown.empty());
}

TEST_F(KeyringSecrets, QLHostSaysTheKeyringIsInUse) {
    const qltest::QLHostSession host("qlhost-keyring");
    // The commands are separated by newlines in one run: set the password, then list the
    // preferences.
    const qltest::ProcessResult set = host.Run("prefs set Password \"host secret\"\nprefs\n");
    ASSERT_EQ(set.status, 0) << set.err;
    EXPECT_NE(set.out.find("# passwords are kept in the desktop keyring"), std::string::npos) << set.out;
    // The listing masks the password with asterisks even though the keyring holds it in the clear.
    EXPECT_NE(set.out.find("Password = ********"), std::string::npos) << set.out;
    EXPECT_EQ(ReadText(host.ConfigDir() / "settings").find("host secret"), std::string::npos);
    // The second run is a new host process, so seeing the masked password there shows the value
    // was stored across runs.
    const qltest::ProcessResult again = host.Run("prefs\n");
    EXPECT_NE(again.out.find("Password = ********"), std::string::npos) << again.out;
}

TEST_F(SettingsFileSecrets, WithoutASecretServiceTheFileKeepsThePasswordsReadableByItsOwnerOnly) {
    SetLogins();
    EXPECT_EQ(FileLine(file_, "Password"), "Password=login secret");
    EXPECT_EQ(FileLine(file_, "FTPPassword"), "FTPPassword=ftp secret");
    // Mode 0600 means only the owner can read or write the file, since it holds the passwords in
    // the clear.
    EXPECT_EQ(ModeOf(file_), 0600u);
    Restart();
    ExpectLogins();
    EXPECT_TRUE(alerts_.shown.empty());
}

TEST_F(SettingsFileSecrets, QLHostSaysTheSettingsFileIsInUse) {
    const qltest::QLHostSession host("qlhost-file-secrets");
    const qltest::ProcessResult r = host.Run("prefs set Password \"host secret\"\nprefs\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("# passwords are kept in the settings file (no Secret Service reachable: "),
              std::string::npos)
        << r.out;
    // Without a Secret Service the value set through qlhost is written to the file as it is.
    EXPECT_EQ(FileLine(host.ConfigDir() / "settings", "Password"), "Password=host secret");
}
