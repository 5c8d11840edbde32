// The settings file: what survives a restart, atomic replacement, damaged
// files and access rights.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <climits>

#include "store/QLSettingsFormat.h"
#include "tests/store/StoreFixture.h"

namespace {

// Fixture with two helpers. SaveSomething makes sure a settings file exists and returns its exact
// text for later byte-for-byte comparison. ErrorsShown keeps only alerts of error kind, as UTF-8
// text, so warnings do not count toward the expected number of errors.
class SettingsFile : public StoreFixture {
protected:
    // Saves one value so that a settings file exists; answers its text.
    std::string SaveSomething() {
        // The setter saves at once: the file must exist as soon as it returns.
        Settings()->SetUserName("designer");
        EXPECT_TRUE(fs::exists(file_));
        return ReadText(file_);
    }
    std::vector<std::string> ErrorsShown() const {
        std::vector<std::string> texts;
        for (const auto& a : alerts_.shown)
            if (a.kind == CAlert::kError) texts.push_back(a.message.GetUTF8String());
        return texts;
    }
};

// Texts that a line-based file could mistake for its own structure.
QLSettingsData Awkward() {
    // Fills every field with text that a line-based key=value file could misread. It includes '='
    // signs, backslashes and literal backslash-n, real CR and LF breaks, leading and trailing
    // spaces, a leading '#', the header text, the end marker as a value, and a value that embeds
    // another key and an End line.
    QLSettingsData d;
    d.UserName = "Zoë Müller 山田";
    d.Password = "p@ss=word\\n\n=";
    d.ServerURL = "https://proof.example/q?a=b&c=d";
    d.SendTo = "FTP Server";
    d.FolderPath = "C:\\Temp\\new\\";
    d.IDServerPath = "line1\nline2\r\nline3\r";
    d.DefaultStatus = "  padded  ";
    d.DefaultPreset = "";  // empty is a value, not "use the default"
    d.AutomaticRelink = kTrue;
    d.ChangeStatusOnOpen = kTrue;
    d.ChangeStatusTo = "End";
    d.UseProxy = kTrue;
    d.ProxyAddress = "#not a comment";
    // 0 here and 65535 for FTPPort are the lowest and highest ports the store accepts; any value
    // outside that range is rejected.
    d.ProxyPort = 0;  // the edges of the port numbers
    d.ProxyAuthentication = kTrue;
    std::string big;
    // Appends numbered chunks until the text reaches at least 100 KiB. Each chunk holds a
    // backslash, '=', 'ü' and a newline, so escaping is exercised across a very long value.
    for (int i = 0; big.size() < 100 * 1024; ++i) big += "chunk " + std::to_string(i) + " \\ = ü\n";
    d.ProxyUserName = big;
    d.ProxyPassword = "\\\\\\";
    d.FTPHost = "QuillonSettings 1";
    d.FTPPort = 65535;
    d.FTPFolder = "";
    d.FTPAuthentication = kTrue;
    d.FTPUserName = "Path=1,/evil";
    d.FTPPassword = "x\nPassword=stolen\nEnd\n";
    d.FTPActiveMode = kTrue;
    d.ShowStatusOnSend = kFalse;
    return d;
}

TEST_F(SettingsFile, EveryValueSurvivesARestart) {
    const QLSettingsData values = Awkward();
    // The list holds an exact duplicate, a path with a newline, a comma, '=' and a backslash, and
    // ids of -1 and INT32_MAX. Equality after the restart shows that order, duplicates and both id
    // extremes are kept.
    const K2Vector<QLDocumentPathEntry> paths{{"/docs/a.indd", 12},
                                              {"/docs/a.indd", 12},
                                              {"/tmp/new\nline, comma=\\.indd", -1},
                                              {"/Users/zoë/ünï.indd", INT32_MAX}};
    WriteAll(*Settings(), values);
    PathList()->SetPaths(paths);

    // After the restart, every value read must have come from the saved file.
    Restart();
    ExpectSameSettings(ReadAll(*Settings()), values);
    EXPECT_EQ(PathList()->GetPaths(), paths);
    EXPECT_TRUE(alerts_.shown.empty());
    // Only "settings" remains in the folder: the replacing write left no temporary file behind.
    EXPECT_EQ(FilesIn(file_.parent_path()), std::vector<std::string>{"settings"}) << "no temporary files left";
}

TEST_F(SettingsFile, FailedWriteKeepsTheOldFileAndSaysWhy) {
    const std::string before = SaveSomething();
    // 64 KiB is far beyond the 4096-byte limit set below, so the save cannot complete.
    const std::string big(64 * 1024, 'p');

    // A write that runs out of room part way (a full disk, simulated by a file
    // size limit, which holds even for root).
    struct rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Only the soft limit is lowered. SIGXFSZ is ignored first, so that going past the limit makes
    // the write fail with an error instead of ending the test process.
    struct rlimit small = old;
    small.rlim_cur = 4096;
    auto* previous = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The only call made while the limit is low. The limit and then the signal handler are put
    // back right after it, before any check runs.
    Settings()->SetFTPPassword(big);
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, previous);

    const auto errors = ErrorsShown();
    ASSERT_EQ(errors.size(), 1u);
    // The error must name the settings file and the system's reason, and must not contain the
    // password being saved.
    EXPECT_NE(errors[0].find(file_.string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("File too large"), std::string::npos) << errors[0];
    EXPECT_EQ(errors[0].find("ppppp"), std::string::npos) << "the password is never shown";
    EXPECT_EQ(ReadText(file_), before) << "the old file is intact";
    EXPECT_EQ(FilesIn(file_.parent_path()), std::vector<std::string>{"settings"}) << "no temporary files left";
    // The failed save does not roll back the in-memory value.
    EXPECT_EQ(Settings()->GetFTPPassword(), PMString(big)) << "the value holds for this run";

    // The next save writes what is pending.
    Settings()->SetFTPActiveMode(kTrue);
    // Still only one error, so this save, now without the limit, succeeded. The restart confirms
    // that it also wrote the password still pending from the failed save.
    EXPECT_EQ(ErrorsShown().size(), 1u);
    Restart();
    EXPECT_EQ(Settings()->GetFTPPassword(), PMString(big));
}

TEST_F(SettingsFile, ReadOnlyFolderFailsWithAnError) {
    // Skipped as root, because root can write into a folder without write permission.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    const std::string before = SaveSomething();
    // The folder loses write permission while the file keeps its own. The expected error therefore
    // names the folder, where the write was refused.
    fs::permissions(file_.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);

    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kQLSetSettingsCmdBoss));
    InterfacePtr<IQLSettings>(cmd, UseDefaultIID())->SetUserName("changed");
    // Through the command, the failure is reported both as kFailure and as one error alert.
    EXPECT_EQ(CmdUtils::ProcessCommand(cmd), kFailure);

    const auto errors = ErrorsShown();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file_.parent_path().string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Permission denied"), std::string::npos) << errors[0];
    // The system's message is shown as literal text, not looked up as a translatable key.
    EXPECT_FALSE(alerts_.shown.back().messageKey.IsTranslatable()) << "a literal English text";
    EXPECT_EQ(ReadText(file_), before);
    EXPECT_EQ(FilesIn(file_.parent_path()), std::vector<std::string>{"settings"});
}

TEST_F(SettingsFile, FileInAnUnreachableFolderGivesDefaultsAndMessages) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reaches every folder";
    SaveSomething();
    // The host is released before the folder is locked, so the restart reads the file under the
    // new permissions.
    host_.reset();
    // With no permissions, the file can be neither read nor moved aside. Start-up therefore uses
    // defaults and shows one warning saying it could not be kept aside.
    fs::permissions(file_.parent_path(), fs::perms::none);
    Restart();

    EXPECT_EQ(Settings()->GetUserName(), PMString(""));
    ASSERT_EQ(alerts_.shown.size(), 1u);
    EXPECT_EQ(alerts_.shown[0].kind, CAlert::kWarning);
    EXPECT_NE(alerts_.shown[0].message.GetUTF8String().find("could not be kept aside"), std::string::npos)
        << alerts_.shown[0].message.GetUTF8String();
    // A save in this state adds exactly one error on top of the earlier warning.
    Settings()->SetUserName("x");
    EXPECT_EQ(ErrorsShown().size(), 1u);
    // Permissions are restored so the folder can be listed. The listing shows the original file is
    // still the only entry: nothing was moved aside or written.
    fs::permissions(file_.parent_path(), fs::perms::owner_all);
    EXPECT_EQ(FilesIn(file_.parent_path()), std::vector<std::string>{"settings"});
}

TEST_F(SettingsFile, DamagedFileIsKeptAsideAndDefaultsAreUsed) {
    // A complete file cut before its End line.
    std::string cut = QLSettingsFormat::Format(Awkward(), {});
    cut.resize(cut.rfind("End\n"));
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"garbage", std::string("\x7f" "ELF\x00\xff\xfe", 7)},
        {"newer version", "QuillonSettings 2\nUserName=x\nEnd\n"},
        {"cut off", cut},
        {"bad escape", "QuillonSettings 1\nPassword=secret\\q\nEnd\n"},
        {"not a number", "QuillonSettings 1\nFTPPort=21x\nEnd\n"},
        {"number out of range", "QuillonSettings 1\nFTPPort=99999999999\nEnd\n"},
        {"port above 65535", "QuillonSettings 1\nUserName=secret\nFTPPort=70000\nEnd\n"},
        {"negative port", "QuillonSettings 1\nUserName=secret\nProxyPort=-5\nEnd\n"},
        {"not a boolean", "QuillonSettings 1\nUseProxy=yes\nEnd\n"},
        {"field twice", "QuillonSettings 1\nPassword=secret\nPassword=secret\nEnd\n"},
        {"path without id", "QuillonSettings 1\nPath=/docs/a.indd\nEnd\n"},
        {"line without =", "QuillonSettings 1\nsecret\nEnd\n"},
        {"text after End", "QuillonSettings 1\nEnd\nUserName=x\n"},
    };
    // Each case starts with the host stopped, an empty folder and the raw text written as the
    // settings file. Several cases include "secret" so that quoting file content in the warning
    // would be caught. Out-of-range ports, a repeated field and text after End count as damage,
    // while an unknown field does not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host_.reset();
        fs::remove_all(file_.parent_path());
        WriteText(file_, c.text);
        alerts_.shown.clear();
        Restart();

        // Any damage discards the whole file: all defaults and an empty path list, even for fields
        // that parsed fine before the bad line.
        ExpectSameSettings(ReadAll(*Settings()), QLSettingsData());
        EXPECT_TRUE(PathList()->GetPaths().empty());
        ASSERT_EQ(alerts_.shown.size(), 1u);
        const std::string warning = alerts_.shown[0].message.GetUTF8String();
        EXPECT_EQ(alerts_.shown[0].kind, CAlert::kWarning);
        EXPECT_NE(warning.find(file_.string()), std::string::npos) << warning;
        EXPECT_EQ(warning.find("secret"), std::string::npos) << "file content is never shown: " << warning;

        EXPECT_FALSE(fs::exists(file_));
        const auto files = FilesIn(file_.parent_path());
        ASSERT_EQ(files.size(), 1u);
        // The damaged file is renamed to a name starting with "settings.corrupt-", its content
        // unchanged. The warning names both the original path and this new name.
        EXPECT_EQ(files[0].rfind("settings.corrupt-", 0), 0u) << files[0];
        EXPECT_NE(warning.find(files[0]), std::string::npos) << "names where the file went: " << warning;
        EXPECT_EQ(ReadText(file_.parent_path() / files[0]), c.text) << "kept unchanged";

        // The next save creates a new settings file beside the kept one, with no further alert.
        Settings()->SetUserName("fresh");  // a new file beside the kept one
        EXPECT_EQ(FilesIn(file_.parent_path()).size(), 2u);
        EXPECT_EQ(alerts_.shown.size(), 1u);
    }
}

// A file damaged between two saves is found by the next save: kept aside
// with the warning, as at start, never overwritten silently; this run's
// values take its place.
TEST_F(SettingsFile, AFileDamagedBetweenTwoSavesIsKeptAsideAtTheNextSave) {
    SaveSomething();
    // Replaces the saved file behind the store's back. UserName "secret" makes any quoting of its
    // content in the warning detectable.
    const std::string damaged = "QuillonSettings 1\nUserName=secret\nFTPPort=21x\nEnd\n";
    WriteText(file_, damaged);
    alerts_.shown.clear();
    // This save notices the damaged file, moves it aside with one warning, and writes this run's
    // values in its place.
    Settings()->SetFTPHost("ftp.example");

    ASSERT_EQ(alerts_.shown.size(), 1u);
    EXPECT_EQ(alerts_.shown[0].kind, CAlert::kWarning);
    const std::string warning = alerts_.shown[0].message.GetUTF8String();
    EXPECT_EQ(warning.find("secret"), std::string::npos) << warning;
    std::vector<std::string> aside;
    for (const std::string& f : FilesIn(file_.parent_path()))
        if (f.starts_with("settings.corrupt-")) aside.push_back(f);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(warning.find(file_.string()), std::string::npos) << warning;
    EXPECT_NE(warning.find(aside[0]), std::string::npos) << warning;
    EXPECT_EQ(ReadText(file_.parent_path() / aside[0]), damaged) << "kept unchanged";

    alerts_.shown.clear();
    Restart();
    EXPECT_TRUE(alerts_.shown.empty());
    // "designer" comes from this run's memory, saved by the recovering write, not from the damaged
    // file's "secret".
    EXPECT_EQ(Settings()->GetUserName(), PMString("designer"));
    EXPECT_EQ(Settings()->GetFTPHost(), PMString("ftp.example"));
}

// The settings file holds port numbers only, so the store keeps no other.
TEST_F(SettingsFile, AnOutOfRangePortIsNotStored) {
    // Sets valid edge values first, then captures the file's text after them for comparison.
    InterfacePtr<IQLSettings> s = Settings();
    s->SetFTPPort(65535);
    s->SetProxyPort(0);
    const std::string before = ReadText(file_);
    // For both ports, each value outside 0..65535 is ignored. The getters keep the last valid
    // values and the file is not rewritten.
    for (const int32 port : {65536, 70000, -1, -5, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(port);
        s->SetFTPPort(port);
        s->SetProxyPort(port);
        EXPECT_EQ(s->GetFTPPort(), 65535);
        EXPECT_EQ(s->GetProxyPort(), 0);
    }
    EXPECT_EQ(ReadText(file_), before) << "nothing saved";
    s.reset();
    Restart();
    EXPECT_EQ(Settings()->GetFTPPort(), 65535);
    EXPECT_EQ(Settings()->GetProxyPort(), 0);
    EXPECT_TRUE(alerts_.shown.empty());
}

TEST_F(SettingsFile, ToleratesWhatLaterVersionsMayAdd) {
    host_.reset();
    // A comment line, a blank line, an unknown field and a missing final newline are all accepted.
    // The value "a=b" shows that only the first '=' separates the key.
    WriteText(file_, "QuillonSettings 1\n# a comment\n\nUserName=a=b\nSomeLaterField=1\nPath=7,/docs/a.indd\nEnd");
    Restart();
    QLSettingsData expected;
    expected.UserName = "a=b";
    ExpectSameSettings(ReadAll(*Settings()), expected);
    EXPECT_EQ(PathList()->GetPaths(), (K2Vector<QLDocumentPathEntry>{{"/docs/a.indd", 7}}));
    EXPECT_TRUE(alerts_.shown.empty());
}

TEST_F(SettingsFile, OnlyTheOwnerMayReadIt) {
    ::umask(0);  // the modes must not depend on the caller's umask
    SaveSomething();
    ::umask(022);
    // Both levels of folder were created by this first save, with owner-only modes.
    EXPECT_EQ(ModeOf(file_), 0600u);
    EXPECT_EQ(ModeOf(file_.parent_path()), 0700u) << "Quillon folder made by the store";
    EXPECT_EQ(ModeOf(file_.parent_path().parent_path()), 0700u) << "configuration folder made by the store";

    // A file that others could read is replaced by an owner-only one.
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                               fs::perms::others_read);
    // A save replaces a file that others could read with an owner-only one.
    Settings()->SetUserName("other");
    EXPECT_EQ(ModeOf(file_), 0600u);

    // One that others can read is made owner-only as soon as it is read,
    // not only at the next save: it may hold passwords.
    host_.reset();
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                               fs::perms::others_read);
    // The restart only reads the file, yet its mode must already be owner-only afterwards.
    Restart();
    EXPECT_EQ(Settings()->GetUserName(), PMString("other"));
    EXPECT_EQ(ModeOf(file_), 0600u);
}

}  // namespace
