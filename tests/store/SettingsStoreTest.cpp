// The workspace's settings, sent-document list and menu map, and the
// commands that change them.
#include "tests/store/StoreFixture.h"

namespace {

class SettingsStore : public StoreFixture {};

// Values unlike every default.
QLSettingsData Changed() {
    QLSettingsData d;
    d.UserName = "designer";
    d.Password = "s3cret";
    d.ServerURL = "https://proof.example";
    d.SendTo = "Folder";
    d.FolderPath = "/Volumes/Out";
    d.IDServerPath = "/Volumes/Hot";
    d.DefaultStatus = "Proof";
    d.DefaultPreset = "[Press Quality]";
    d.AutomaticRelink = kTrue;
    d.ChangeStatusOnOpen = kTrue;
    d.ChangeStatusTo = "In work";
    d.UseProxy = kTrue;
    d.ProxyAddress = "proxy.example";
    d.ProxyPort = 3128;
    d.ProxyAuthentication = kTrue;
    d.ProxyUserName = "proxyuser";
    d.ProxyPassword = "proxypass";
    d.FTPHost = "ftp.example";
    d.FTPPort = 2121;
    d.FTPFolder = "/in";
    d.FTPAuthentication = kTrue;
    d.FTPUserName = "ftpuser";
    d.FTPPassword = "ftppass";
    d.FTPActiveMode = kTrue;
    d.ShowStatusOnSend = kFalse;
    return d;
}

TEST_F(SettingsStore, NewUserGetsDefaultsAndNoFileIsWritten) {
    InterfacePtr<IQLSettings> s = Settings();
    ASSERT_TRUE(s);
    QLSettingsData expected;
    // Written out rather than taken from the field list: these are the promise.
    expected.UserName = expected.Password = expected.ServerURL = "";
    expected.SendTo = "Quillon";
    expected.FolderPath = expected.IDServerPath = expected.DefaultStatus = expected.ChangeStatusTo = "";
    expected.DefaultPreset = "[High Quality Print]";
    expected.AutomaticRelink = expected.ChangeStatusOnOpen = expected.UseProxy = kFalse;
    expected.ProxyAddress = expected.ProxyUserName = expected.ProxyPassword = "";
    expected.ProxyPort = 8080;
    expected.ProxyAuthentication = kFalse;
    expected.FTPHost = expected.FTPUserName = expected.FTPPassword = "";
    expected.FTPPort = 21;
    expected.FTPFolder = "/";
    expected.FTPAuthentication = expected.FTPActiveMode = kFalse;
    expected.ShowStatusOnSend = kTrue;
    ExpectSameSettings(ReadAll(*s), expected);
    // Even the non-empty default send-to text is not marked translatable.
    EXPECT_FALSE(s->GetSendTo().IsTranslatable()) << "stored texts are never translated";

    EXPECT_TRUE(PathList()->GetPaths().empty());
    EXPECT_EQ(MenuMap()->GetEntryCount(), 0);
    EXPECT_TRUE(alerts_.shown.empty());
    // Only read so far, so no settings file may exist yet.
    EXPECT_FALSE(fs::exists(file_)) << "reading alone writes nothing";
}

// The command copies every field except the proxy and FTP ones. Those keep their defaults even
// though WriteAll set them on the command's data.
TEST_F(SettingsStore, SettingsCommandStoresAllButProxyAndFTPFields) {
    const QLSettingsData values = Changed();
    {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kQLSetSettingsCmdBoss));
        ASSERT_TRUE(cmd);
        InterfacePtr<IQLSettings> data(cmd, UseDefaultIID());
        WriteAll(*data, values);
        cmd->SetItemList(UIDList(host_->GetWorkspaceRef()));
        EXPECT_EQ(CmdUtils::ProcessCommand(cmd), kSuccess);
    }
    QLSettingsData expected = values;
    const QLSettingsData defaults;
    expected.ProxyAddress = defaults.ProxyAddress;
    expected.ProxyPort = defaults.ProxyPort;
    expected.ProxyAuthentication = defaults.ProxyAuthentication;
    expected.ProxyUserName = defaults.ProxyUserName;
    expected.ProxyPassword = defaults.ProxyPassword;
    expected.FTPHost = defaults.FTPHost;
    expected.FTPPort = defaults.FTPPort;
    expected.FTPFolder = defaults.FTPFolder;
    expected.FTPAuthentication = defaults.FTPAuthentication;
    expected.FTPUserName = defaults.FTPUserName;
    expected.FTPPassword = defaults.FTPPassword;
    expected.FTPActiveMode = defaults.FTPActiveMode;
    ExpectSameSettings(ReadAll(*Settings()), expected);

    // The FTP and proxy dialogs set their fields directly; each change is saved.
    InterfacePtr<IQLSettings> s = Settings();
    s->SetProxyAddress(values.ProxyAddress);
    s->SetProxyPort(values.ProxyPort);
    s->SetFTPHost(values.FTPHost);
    s->SetFTPPassword(values.FTPPassword);
    expected.ProxyAddress = values.ProxyAddress;
    expected.ProxyPort = values.ProxyPort;
    expected.FTPHost = values.FTPHost;
    expected.FTPPassword = values.FTPPassword;
    // The pointer is released before the next command and the restart, so none of those calls see
    // it still held.
    s.reset();

    // A command without an item list (as the preferences dialog sends it)
    // changes the session's workspace; fields it leaves unset keep their values.
    {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kQLSetSettingsCmdBoss));
        InterfacePtr<IQLSettings> data(cmd, UseDefaultIID());
        data->SetUserName("other");
        data->SetShowStatusOnSend(kTrue);
        // Succeeds with no item list. Only UserName and ShowStatusOnSend change; the direct
        // settings made above survive.
        EXPECT_EQ(CmdUtils::ProcessCommand(cmd), kSuccess);
    }
    expected.UserName = "other";
    expected.ShowStatusOnSend = kTrue;
    ExpectSameSettings(ReadAll(*Settings()), expected);

    // The restart shows that every change, from both commands and the direct setters, reached the
    // file.
    Restart();
    ExpectSameSettings(ReadAll(*Settings()), expected);
    EXPECT_TRUE(alerts_.shown.empty());
}

TEST_F(SettingsStore, PathListCommandReplacesTheStoredList) {
    const QLDocumentPathEntry a{"/docs/a.indd", 12}, b{"/docs/b.indd", -1};
    // SetPaths is called only for a non-empty set, then AddPath once for each added entry. The
    // third call therefore sends a command whose data was never set, and it still empties the
    // stored list.
    const auto process = [&](const K2Vector<QLDocumentPathEntry>& set, const K2Vector<QLDocumentPathEntry>& add) {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kQLSetDocumentPathListCmdBoss));
        InterfacePtr<IQLDocumentPathList> data(cmd, UseDefaultIID());
        if (!set.empty()) data->SetPaths(set);
        for (const auto& e : add) data->AddPath(e);
        cmd->SetItemList(UIDList(host_->GetWorkspaceRef()));
        return CmdUtils::ProcessCommand(cmd);
    };
    EXPECT_EQ(process({a, b}, {a}), kSuccess);
    // SetPaths {a, b} followed by adding a gives {a, b, a}.
    EXPECT_EQ(PathList()->GetPaths(), (K2Vector<QLDocumentPathEntry>{a, b, a})) << "order and duplicates kept";

    // The list is replaced, not merged: only b remains.
    EXPECT_EQ(process({b}, {}), kSuccess);
    EXPECT_EQ(PathList()->GetPaths(), (K2Vector<QLDocumentPathEntry>{b}));

    // The start-up prune when no stored document exists any more.
    EXPECT_EQ(process({}, {}), kSuccess);
    EXPECT_TRUE(PathList()->GetPaths().empty());

    // The workspace's own setters change and save the list as well.
    PathList()->SetPaths({b});
    PathList()->AddPath(a);
    Restart();
    EXPECT_EQ(PathList()->GetPaths(), (K2Vector<QLDocumentPathEntry>{b, a}));
}

TEST_F(SettingsStore, MenuMapCommandReplacesTheMapForThisRunOnly) {
    // Two adjacent action ids, used here only as distinct keys.
    const ActionID first(0x6c2d100 + 300), second(0x6c2d100 + 301);
    const auto process = [&](std::vector<std::pair<ActionID, PMString>> entries) {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kQLSetDocumentMenuMapCmdBoss));
        InterfacePtr<IQLDocumentMenuMap> data(cmd, UseDefaultIID());
        // The command's data is cleared before the entries are added.
        data->Clear();
        for (const auto& [action, path] : entries) data->AddEntry(action, path);
        EXPECT_EQ(CmdUtils::ProcessCommand(cmd), kSuccess);
    };
    process({{first, "/docs/a.indd"}, {second, "/docs/b.indd"}});
    EXPECT_EQ(MenuMap()->GetPath(second), PMString("/docs/b.indd"));
    EXPECT_EQ(MenuMap()->GetNthAction(0), first);

    process({{second, "/docs/c.indd"}});
    EXPECT_EQ(MenuMap()->GetEntryCount(), 1);
    EXPECT_EQ(MenuMap()->GetPath(first), PMString("")) << "replaced, not merged";
    EXPECT_EQ(MenuMap()->GetPath(second), PMString("/docs/c.indd"));
    // An index past the end, 5 with one entry, gives a default ActionID, just as an unknown id
    // gives an empty path.
    EXPECT_EQ(MenuMap()->GetNthAction(5), ActionID());

    Restart();
    // The map is never written to the file, so a new run starts empty.
    EXPECT_EQ(MenuMap()->GetEntryCount(), 0) << "the menu rebuilds the map each run";
}

// An absolute XDG_CONFIG_HOME is used as given. If it is unset, empty or relative, the path falls
// back to HOME plus "/.config". A trailing slash on either variable does not double the separator.
TEST(StoreDefaultFile, FollowsTheXDGRules) {
    struct Case {
        const char* xdg;  // null: unset
        const char* home;
        const char* expected;
    } cases[] = {
        {"/xdg/config", "/home/u", "/xdg/config/Quillon/settings"},
        {nullptr, "/home/u", "/home/u/.config/Quillon/settings"},
        {"", "/home/u", "/home/u/.config/Quillon/settings"},
        {"relative/config", "/home/u", "/home/u/.config/Quillon/settings"},  // relative paths are ignored
        {"/xdg/config/", "/home/u/", "/xdg/config/Quillon/settings"},
        {nullptr, "/home/u/", "/home/u/.config/Quillon/settings"},
    };
    // Both variables are saved here and restored at the end, so later tests see the caller's
    // environment. hadXdg tells an unset variable apart from one set to an empty value.
    const std::string savedXdg = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    const bool hadXdg = std::getenv("XDG_CONFIG_HOME") != nullptr;
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        if (c.xdg) ::setenv("XDG_CONFIG_HOME", c.xdg, 1);
        else ::unsetenv("XDG_CONFIG_HOME");
        ::setenv("HOME", c.home, 1);
        EXPECT_EQ(QLStore::DefaultStorageFile(), c.expected);
        // With no file set, the storage file follows the current environment on each call,
        // matching the computed default.
        EXPECT_EQ(QLStore::GetStorageFile(), c.expected) << "no file set: the default";
    }
    QLStore::SetStorageFile("/elsewhere/settings");
    EXPECT_EQ(QLStore::GetStorageFile(), "/elsewhere/settings");
    // The override is reset before the environment is restored.
    QLStore::SetStorageFile("");
    if (hadXdg) ::setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
