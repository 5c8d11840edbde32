// The panel's buttons and tooltips, the plug-in's actions with their states,
// the document popup menu of sent documents and the diagnostic log.
#include <sys/resource.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "host/app/ActionManager.h"
#include "host/app/UIDriver.h"
#include "host/sdk/AtomicFileWriter.h"
#include "host/sdk/IActionManager.h"
#include "host/sdk/IActionStateList.h"
#include "host/sdk/IActiveContext.h"
#include "host/sdk/IClockSource.h"
#include "host/sdk/IDTime.h"
#include "host/sdk/IDocument.h"
#include "host/sdk/IDocumentList.h"
#include "host/sdk/ISession.h"
#include "host/sdk/ITreeViewController.h"
#include "host/sdk/UIServices.h"
#include "host/sdk/URLOpener.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"
#include "quillonui/QLPanel/QLPanelNodeID.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/net/QLUploadStop.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "quillonui/send/QLUploadWorker.h"
#include "store/api/IQLDocumentData.h"
#include "store/api/IQLDocumentMenuMap.h"
#include "store/api/IQLDocumentPathList.h"
#include "tests/panel/PanelTest.h"

namespace fs = std::filesystem;

namespace {

using paneltest::SampleProjects;

class RecordingURLs : public IURLSink {
public:
    bool16 OpenURL(const std::string& url) override {
        opened.push_back(url);
        return kTrue;
    }
    std::vector<std::string> opened;
};

class FixedClock : public IClockSource {
public:
    explicit FixedClock(int64 ms) : ms_(ms) {}
    int64 LocalMilliseconds() const override { return ms_; }

private:
    int64 ms_;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class PanelActionsTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        previousURLs_ = SetURLSink(&urls_);
        WriteProjects(SampleProjects());
        OpenPanel();
        alerts_.shown.clear();
    }
    void TearDown() override {
        SetURLSink(previousURLs_);
        PanelTest::TearDown();
    }

    InterfacePtr<ITreeViewController> Controller() const {
        return InterfacePtr<ITreeViewController>(Widget(kQLUIPanelTreeViewWidgetID), UseDefaultIID());
    }
    void Select(int32 serverID, bool project = true) {
        const QLPanelNodeData* r = project ? Model()->GetNodeByXMLID(serverID) : Model()->GetGroupNodeByXMLID(serverID);
        ASSERT_TRUE(r);
        Controller()->DeselectAll(kTrue);
        Controller()->Select(NodeID(new QLPanelNodeID(r->GetProjectID())), kTrue);
    }
    UIStatus Press(WidgetID button) { return UIDriver::PressPanelWidget(kQLUIPanelWidgetID, button); }

    // The sent-document list of the workspace.
    void SetSentDocuments(const std::vector<std::pair<fs::path, int32>>& sent) {
        InterfacePtr<IQLDocumentPathList> list(host_->GetWorkspaceRef(), UseDefaultIID());
        ASSERT_TRUE(list);
        K2Vector<QLDocumentPathEntry> entries;
        for (const auto& [path, project] : sent) entries.push_back(QLDocumentPathEntry{PMString(path.string()), project});
        list->SetPaths(entries);
    }
    // A copy of a sample document in the test's folder.
    fs::path SampleCopy(const std::string& sample, const std::string& name) const {
        const fs::path to = Temp() / "docs" / name;
        fs::create_directories(to.parent_path());
        fs::copy_file(fs::path(QL_SAMPLES_DIR) / sample, to, fs::copy_options::overwrite_existing);
        return to;
    }
    // Right-clicks the row named `name` (shown) and answers the menu shown.
    MenuRequest RightClick(const std::string& name) {
        const int32 row = RowNamed(name);
        EXPECT_GE(row, 0) << name;
        const size_t before = menus_.shown.size();
        EXPECT_TRUE(UIDriver::RightClickRow(kQLUIPanelWidgetID, row).ok);
        EXPECT_EQ(menus_.shown.size(), before + 1);
        return menus_.shown.empty() ? MenuRequest() : menus_.shown.back();
    }
    static std::vector<std::string> Items(const MenuRequest& menu) {
        std::vector<std::string> items;
        for (const auto& i : menu.items)
            items.push_back(i.separator ? "-" : i.name.GetUTF8String() + (i.enabled ? "" : " (disabled)"));
        return items;
    }
    InterfacePtr<IQLDocumentMenuMap> MenuMap() const {
        return InterfacePtr<IQLDocumentMenuMap>(host_->GetWorkspaceRef(), UseDefaultIID());
    }
    std::vector<std::string> FrontDocumentAndLink() const {
        InterfacePtr<IDocumentList> docs(GetExecutionContextSession(), UseDefaultIID());
        InterfacePtr<IDocument> front(docs->GetFrontDocument(), UseDefaultIID());
        if (!front) return {};
        InterfacePtr<IQLDocumentData> data(front, UseDefaultIID());
        return {front->GetName().GetUTF8String(), std::to_string(data ? data->GetProjectID() : -2)};
    }
    // The log files of the plug-in folder and their texts.
    std::map<std::string, std::string> LogFiles() const {
        std::map<std::string, std::string> files;
        if (!fs::is_directory(PluginFolder())) return files;
        for (const auto& e : fs::directory_iterator(PluginFolder()))
            if (e.path().filename() != "projects.xml") files[e.path().filename().string()] = ReadFile(e.path());
        return files;
    }

    RecordingURLs urls_;

private:
    IURLSink* previousURLs_ = nullptr;
};

TEST_F(PanelActionsTest, EveryButtonShowsItsTooltip) {
    const std::pair<WidgetID, const char*> tips[] = {
        {kQLUILinkButtonWidgetID, "Link"},
        {kQLUIUploadButtonWidgetID, "Upload"},
        {kQLUIRefreshButtonWidgetID, "Refresh"},
        {kQLUIGroupOverviewButtonWidgetID, "Group Overview"},
        {kQLUIGenerateLogButtonWidgetID, "Generate log"},
    };
    for (const auto& [button, text] : tips) {
        PMString tip;
        ASSERT_TRUE(UIDriver::GetTipText(kQLUIPanelWidgetID, button, tip).ok);
        EXPECT_EQ(tip.GetUTF8String(), text);
        EXPECT_FALSE(tip.IsTranslatable());
    }
    // Other widgets have no tip.
    PMString none;
    ASSERT_TRUE(UIDriver::GetTipText(kQLUIPanelWidgetID, kQLUIPanelTreeViewWidgetID, none).ok);
    EXPECT_EQ(none.GetUTF8String(), "");
}

TEST_F(PanelActionsTest, LinkOpensTheProjectsPageAsOneAddress) {
    const struct {
        const char* serverURL;
        const char* expected;
    } cases[] = {
        {"http://proof.example", "http://proof.example/?projectid=102"},
        {"http://proof.example/", "http://proof.example//?projectid=102"},
        // Given to the opener whole, whatever a shell would make of it.
        {"http://x;touch /tmp/x'$(id)", "http://x;touch /tmp/x'$(id)/?projectid=102"},
        {"HTTPS://proof.example", "HTTPS://proof.example/?projectid=102"},
        {"https://jane:secret@proof.example", "https://jane:secret@proof.example/?projectid=102"},
    };
    Select(102);
    for (const auto& c : cases) {
        Settings()->SetServerURL(PMString(c.serverURL));
        urls_.opened.clear();
        ASSERT_TRUE(Press(kQLUILinkButtonWidgetID).ok);
        EXPECT_EQ(urls_.opened, std::vector<std::string>{c.expected});
    }
    // Without a server URL nothing opens.
    Settings()->SetServerURL(PMString(""));
    urls_.opened.clear();
    ASSERT_TRUE(Press(kQLUILinkButtonWidgetID).ok);
    EXPECT_TRUE(urls_.opened.empty());
    // Only http and https addresses without control characters reach the
    // browser; any other gives a message and opens nothing.
    for (const char* refused : {"file:///etc/passwd#", "javascript:alert(1)//", "ftp://proof.example",
                                "proof.example", "http://proof.example\n--new-window", "http://a\tb",
                                "http://a\x1b]0;x\x07", "http://a\u0085b"}) {
        SCOPED_TRACE(refused);
        Settings()->SetServerURL(PMString(refused));
        alerts_.shown.clear();
        ASSERT_TRUE(Press(kQLUILinkButtonWidgetID).ok);
        EXPECT_TRUE(urls_.opened.empty());
        EXPECT_EQ(AlertLines(), std::vector<std::string>{"warning: The project's page was not opened: the server "
                                                         "address is not an http or https address."});
    }
    alerts_.shown.clear();
    // A group: the button is disabled.
    Settings()->SetServerURL(PMString("http://proof.example"));
    Select(11, false);
    EXPECT_FALSE(Press(kQLUILinkButtonWidgetID).ok);
    EXPECT_TRUE(urls_.opened.empty());
    EXPECT_TRUE(alerts_.shown.empty());
}

// The group overview shows in the host's extension panel (GroupOverviewTest):
// no browser, no dialog, no alert.
TEST_F(PanelActionsTest, GroupOverviewButtonOpensNoBrowserNorDialog) {
    ASSERT_TRUE(Press(kQLUIGroupOverviewButtonWidgetID).ok);
    EXPECT_TRUE(alerts_.shown.empty());
    EXPECT_TRUE(urls_.opened.empty());
    EXPECT_TRUE(DialogTitles().empty());
}

// The states of the plug-in's actions as the host's menus ask for them.
class ActionStatesTest : public PanelActionsTest {
protected:
    // "NAME: 1" per plug-in action, asked with the point given.
    std::map<uint32, int16> States(const PMPoint& point) {
        InterfacePtr<IActionManager> holder(UIServices::QueryActionManager());
        auto* actions = dynamic_cast<ActionManager*>(holder.get());
        InterfacePtr<IActiveContext> context(UIServices::QueryActiveContext());
        std::map<uint32, int16> states;
        for (const auto& a : actions->DescribeActions(context, point))
            if (a.action.Get() >= kQLUIPrefix && a.action.Get() < kQLUIPrefix + 10)
                states[a.action.Get() - kQLUIPrefix] = a.state;
        return states;
    }
};

// Retry Failed Sends (7) is off while the outbox is empty.
TEST_F(ActionStatesTest, FromTheApplicationsMenusUploadNeedsADocumentAndNoUpload) {
    const PMPoint zero;
    Controller()->DeselectAll(kTrue);
    EXPECT_EQ(States(zero), (std::map<uint32, int16>{{0, 1}, {3, 1}, {4, 0}, {5, 0}, {6, 1}, {7, 0}, {9, 1}}));
    NewDocument("Book.indd");
    EXPECT_EQ(States(zero), (std::map<uint32, int16>{{0, 1}, {3, 1}, {4, 1}, {5, 0}, {6, 1}, {7, 0}, {9, 1}}));
    g_sendToAllowed = false;  // an upload runs
    EXPECT_EQ(States(zero), (std::map<uint32, int16>{{0, 1}, {3, 1}, {4, 0}, {5, 0}, {6, 1}, {7, 0}, {9, 1}}));
}

TEST_F(ActionStatesTest, AtTheMouseEverythingNeedsASelectedNode) {
    const PMPoint mouse(40, 120);
    NewDocument("Book.indd");
    Controller()->DeselectAll(kTrue);
    EXPECT_EQ(States(mouse), (std::map<uint32, int16>{{0, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {9, 0}}));
    Select(11, false);
    EXPECT_EQ(States(mouse), (std::map<uint32, int16>{{0, 1}, {3, 1}, {4, 1}, {5, 0}, {6, 1}, {7, 0}, {9, 1}}));
    g_sendToAllowed = false;
    EXPECT_EQ(States(mouse), (std::map<uint32, int16>{{0, 1}, {3, 1}, {4, 0}, {5, 0}, {6, 1}, {7, 0}, {9, 1}}));
}

// Cancel Upload is on while an upload runs, whatever the selection or the
// document, and marks the upload cancelled before asking it to stop.
TEST_F(ActionStatesTest, CancelUploadIsOnWhileAnUploadRunsAndStopsIt) {
    const PMPoint mouse(40, 120);
    Controller()->DeselectAll(kTrue);
    std::atomic<bool> cancelledFirst{false};
    ASSERT_TRUE(QLUploadWorker::Start([&cancelledFirst] {
        while (!QLUploadStop::IsRequested()) std::this_thread::yield();
        cancelledFirst = g_UploadCancelled.load();
    }));
    EXPECT_EQ(States(mouse)[5], IActionStateList::kEnabledAction) << "no selection, no document";
    EXPECT_EQ(States(PMPoint())[5], IActionStateList::kEnabledAction);
    ASSERT_TRUE(UIDriver::PerformAction(kQLUICancelUploadActionID).ok);
    QLUploadWorker::Join();
    EXPECT_TRUE(cancelledFirst.load());
    EXPECT_EQ(States(PMPoint())[5], IActionStateList::kDisabled_Unselected);
    g_UploadCancelled = false;
}

TEST_F(ActionStatesTest, ActionsRunTheirFunctions) {
    // About: the translated text and the product's version with one OK button.
    ASSERT_TRUE(UIDriver::PerformAction(kQLUIAboutActionID).ok);
    ASSERT_TRUE(UIDriver::PerformAction(kQLUIPanelAboutActionID).ok);
    ASSERT_EQ(alerts_.shown.size(), 2u);
    PMString about("0x6c2d1kQLUIAboutBoxStringKey");
    about.Translate();
    ASSERT_NE(about.GetUTF8String(), "0x6c2d1kQLUIAboutBoxStringKey");
    for (const AlertRequest& a : alerts_.shown) {
        EXPECT_EQ(a.kind, CAlert::kModal);
        EXPECT_EQ(a.message.GetUTF8String(), about.GetUTF8String() + " Version " QL_VERSION);
        EXPECT_EQ(a.buttons[0].GetUTF8String(), "OK");
        EXPECT_EQ(a.buttons[1].GetUTF8String(), "");
        EXPECT_EQ(a.defaultButton, 1);
        EXPECT_EQ(a.iconID, 1);
    }
    alerts_.shown.clear();
    // Preferences: the host's Preferences dialog on the plug-in's page.
    ASSERT_TRUE(UIDriver::PerformAction(kQLUIPrefsActionID).ok);
    EXPECT_EQ(DialogTitles(), std::vector<std::string>{"Preferences"});
    ASSERT_TRUE(UIDriver::PressDialogCancel().ok);
    EXPECT_TRUE(DialogTitles().empty());
    // Group overview: no dialog, for a group or a project.
    Select(11, false);
    ASSERT_TRUE(UIDriver::PerformAction(kQLUIGroupOverviewActionID).ok);
    EXPECT_TRUE(DialogTitles().empty());
    // Upload runs the Upload button's function: a group and an unlinked
    // document open the new-project dialog.
    NewDocument("Flyer.indd");
    ASSERT_TRUE(UIDriver::PerformAction(kQLUIUploadActionID).ok);
    EXPECT_EQ(DialogTitles(), std::vector<std::string>{"New Quillon Project"});
    EXPECT_TRUE(alerts_.shown.empty());
}

TEST_F(PanelActionsTest, PopupListsTheSentDocumentsThatStillExist) {
    const fs::path cover = SampleCopy("Cover.indd", "Cover.indd");
    const fs::path gone = SampleCopy("Book.indd", "Gone.indd");
    const fs::path book = SampleCopy("Book.indd", "Book.indd");
    SetSentDocuments({{cover, 101}, {gone, 101}, {book, 102}, {book, 101}});
    fs::remove(gone);

    ExpandRow("Magazines");
    ExpandRow("Spring Issue");
    const MenuRequest menu = RightClick("Cover");
    EXPECT_EQ(menu.menuPath.GetUTF8String(), kQLUIDynMnuTargetMenuPath);
    EXPECT_EQ(Items(menu), (std::vector<std::string>{"-", "Cover.indd", "Book.indd"}));
    ASSERT_EQ(menu.items.size(), 3u);
    EXPECT_EQ(menu.items[0].action, kQLUIDocMenuSeparatorActionID);
    EXPECT_EQ(menu.items[0].position, 10.0);
    EXPECT_EQ(menu.items[1].action, ActionID{kQLUIPrefix + 10});
    EXPECT_EQ(menu.items[1].position, 11.0);
    EXPECT_EQ(menu.items[2].action, ActionID{kQLUIPrefix + 11});
    EXPECT_EQ(menu.items[2].position, 12.0);
    ASSERT_TRUE(MenuMap());
    EXPECT_EQ(MenuMap()->GetEntryCount(), 2);
    EXPECT_EQ(MenuMap()->GetPath(ActionID{kQLUIPrefix + 10}).GetUTF8String(), cover.string());
    EXPECT_EQ(MenuMap()->GetPath(ActionID{kQLUIPrefix + 11}).GetUTF8String(), book.string());

    // The next rebuild replaces the entries, the actions and the map.
    EXPECT_EQ(Items(RightClick("Editorial")), (std::vector<std::string>{"-", "Book.indd"}));
    InterfacePtr<IActionManager> actions(UIServices::QueryActionManager());
    EXPECT_TRUE(actions->IsValidAction(ActionID{kQLUIPrefix + 10}));
    EXPECT_FALSE(actions->IsValidAction(ActionID{kQLUIPrefix + 11}));
    EXPECT_EQ(MenuMap()->GetEntryCount(), 1);

    // A project without sent documents, and a group: no separator, no
    // entries, an empty map.
    ExpandRow("Autumn Issue");
    EXPECT_TRUE(Items(RightClick("Autumn Cover")).empty());
    EXPECT_FALSE(actions->IsValidAction(ActionID{kQLUIPrefix + 10}));
    EXPECT_EQ(MenuMap()->GetEntryCount(), 0);
    SetSentDocuments({{cover, 11}});  // a server id that is also a group's
    EXPECT_TRUE(Items(RightClick("Spring Issue")).empty());
    EXPECT_EQ(MenuMap()->GetEntryCount(), 0);
}

TEST_F(PanelActionsTest, ChoosingAnEntryOpensTheDocumentWithItsLink) {
    const fs::path cover = SampleCopy("Cover.indd", "Cover.indd");
    const fs::path book = SampleCopy("Book.indd", "Book.indd");
    SetSentDocuments({{cover, 101}, {book, 101}});
    ExpandRow("Magazines");
    ExpandRow("Spring Issue");
    RightClick("Cover");
    ASSERT_TRUE(UIDriver::ChooseMenuItem(ActionID{kQLUIPrefix + 10}).ok);
    EXPECT_EQ(FrontDocumentAndLink(), (std::vector<std::string>{"Cover.indd", "101"}));
    EXPECT_TRUE(alerts_.shown.empty());

    // A document deleted after the menu was built.
    RightClick("Cover");
    fs::remove(book);
    ASSERT_TRUE(UIDriver::ChooseMenuItem(ActionID{kQLUIPrefix + 11}).ok);
    EXPECT_EQ(AlertLines(), std::vector<std::string>{"information: Document doesn't exists"});
    EXPECT_EQ(FrontDocumentAndLink(), (std::vector<std::string>{"Cover.indd", "101"}));

    // A file that is no longer a document: the host says why.
    alerts_.shown.clear();
    RightClick("Cover");
    // Closing saves the document's activity record, so the file is spoilt
    // after the close.
    Documents().Close(Documents().GetFrontDocument(), kSuppressUI, false);
    std::ofstream(cover, std::ios::binary | std::ios::trunc) << "not a document\n";
    ASSERT_TRUE(UIDriver::ChooseMenuItem(ActionID{kQLUIPrefix + 10}).ok);
    ASSERT_EQ(alerts_.shown.size(), 1u);
    EXPECT_EQ(alerts_.shown[0].kind, CAlert::kError);
    EXPECT_NE(alerts_.shown[0].message.GetUTF8String().find(cover.string()), std::string::npos);
    EXPECT_TRUE(FrontDocumentAndLink().empty());
}

// The diagnostic log.
class DebugLogTest : public PanelActionsTest {
protected:
    void SetUp() override {
        PanelActionsTest::SetUp();
        IDTime at;
        ASSERT_TRUE(IDTime::FromLocal(2023, 12, 15, 17, 30, 45, at));
        clock_ = std::make_unique<FixedClock>(at.GetLocalMilliseconds());
        previousClock_ = SetClockSource(clock_.get());
    }
    void TearDown() override {
        SetClockSource(previousClock_);
        PanelActionsTest::TearDown();
    }
    std::vector<std::string> PressLog() {
        alerts_.shown.clear();
        EXPECT_TRUE(Press(kQLUIGenerateLogButtonWidgetID).ok);
        return AlertLines();
    }

    std::unique_ptr<FixedClock> clock_;
    IClockSource* previousClock_ = nullptr;
};

const std::vector<std::string> kGenerated{"information: Log file generated."};
const std::vector<std::string> kFailed{"information: Log file generation failed."};

TEST_F(DebugLogTest, FileNameOfTheWorkedExample) {
    IDTime at;
    ASSERT_TRUE(IDTime::FromLocal(2023, 12, 15, 17, 30, 45, at));
    EXPECT_EQ(QLPanelUtils::GetDebugLogFileName(PMString("Brochure"), 42, at.GetLocalMilliseconds()).GetUTF8String(),
              "Brochure_42_15122023_173045.log");
    ASSERT_TRUE(IDTime::FromLocal(2024, 1, 2, 3, 4, 5, at));
    EXPECT_EQ(QLPanelUtils::GetDebugLogFileName(PMString("A/B/../C"), -1, at.GetLocalMilliseconds()).GetUTF8String(),
              "A-B-..-C_-1_02012024_030405.log");

    // Control characters are replaced like "/"; a name too long for the file
    // system gives way, at a whole character, to the id and the time stamp.
    const std::string stamp = "_42_02012024_030405.log";
    const std::string han = "春";
    std::string manyHan;
    for (int i = 0; i < 100; ++i) manyHan += han;
    const std::string hanFits = manyHan.substr(0, (255 - stamp.size()) / 3 * 3);
    const struct {
        std::string name, expected;
    } cases[] = {
        {"Line\nfeed\rreturn\ttab\x1b]0;\x07\x7f\u0085", "Line-feed-return-tab-]0;---" + stamp},
        {std::string(300, 'n'), std::string(255 - stamp.size(), 'n') + stamp},
        {manyHan, hanFits + stamp},
        {"Frühling 春 Łódź €", "Frühling 春 Łódź €" + stamp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name =
            QLPanelUtils::GetDebugLogFileName(PMString(c.name), 42, at.GetLocalMilliseconds()).GetUTF8String();
        EXPECT_EQ(name, c.expected);
        EXPECT_LE(name.size(), 255u);
    }
}

TEST_F(DebugLogTest, ListsTheSentDocumentsThatStillExist) {
    const fs::path cover = SampleCopy("Cover.indd", "Cover.indd");
    const fs::path gone = SampleCopy("Book.indd", "Gone.indd");
    const fs::path other = SampleCopy("Book.indd", "Für Café.indd");
    SetSentDocuments({{cover, 101}, {gone, 101}, {other, 102}, {other, 101}, {cover, 101}});
    fs::remove(gone);
    Select(101);
    EXPECT_EQ(PressLog(), kGenerated);
    EXPECT_EQ(LogFiles(), (std::map<std::string, std::string>{
                              {"Cover_101_15122023_173045.log",
                               cover.string() + "\n" + other.string() + "\n" + cover.string() + "\n"}}));

    // A project without sent documents: an empty file. The same second
    // again: the same name, overwritten.
    Select(102);
    SetSentDocuments({});
    EXPECT_EQ(PressLog(), kGenerated);
    SetSentDocuments({{other, 102}});
    EXPECT_EQ(PressLog(), kGenerated);
    EXPECT_EQ(LogFiles().at("Editorial_102_15122023_173045.log"), other.string() + "\n");
    EXPECT_EQ(LogFiles().size(), 2u);
}

TEST_F(DebugLogTest, AProjectNameWithASlashStaysInThePluginFolder) {
    std::string xml = SampleProjects();
    const std::string name = "name=\"Cover\"";
    ASSERT_NE(xml.find(name), std::string::npos);
    xml.replace(xml.find(name), name.size(), "name=\"../Cover/2024\"");
    WriteProjects(xml);
    QLPanelUtils::RefreshPanel();
    Select(101);
    EXPECT_EQ(PressLog(), kGenerated);
    EXPECT_EQ(LogFiles().count("..-Cover-2024_101_15122023_173045.log"), 1u);
    EXPECT_FALSE(fs::exists(PluginFolder().parent_path() / "Cover"));
}

TEST_F(DebugLogTest, AProjectNameTooLongForAFileNameIsShortened) {
    const fs::path cover = SampleCopy("Cover.indd", "Cover.indd");
    SetSentDocuments({{cover, 101}});
    std::string xml = SampleProjects();
    const std::string name = "name=\"Cover\"";
    ASSERT_NE(xml.find(name), std::string::npos);
    xml.replace(xml.find(name), name.size(), "name=\"&#10;" + std::string(300, 'L') + "\"");
    WriteProjects(xml);
    QLPanelUtils::RefreshPanel();
    Select(101);
    EXPECT_EQ(PressLog(), kGenerated);
    const std::string expected = "-" + std::string(255 - 25, 'L') + "_101_15122023_173045.log";
    ASSERT_EQ(expected.size(), 255u);
    EXPECT_EQ(LogFiles(), (std::map<std::string, std::string>{{expected, cover.string() + "\n"}}));
}

TEST_F(DebugLogTest, FailuresAreReportedAndLeaveNoFile) {
    // No project selected (the button is disabled; the function says so).
    Select(11, false);
    alerts_.shown.clear();
    QLPanelUtils::CreateDebugLog();
    EXPECT_EQ(AlertLines(), kFailed);

    // A plug-in folder that cannot hold files: a file is in its place.
    Select(101);
    const fs::path projects = Temp() / "projects.xml";
    fs::copy_file(ProjectsFile(), projects);
    fs::remove_all(PluginFolder());
    std::ofstream(PluginFolder(), std::ios::binary) << "x";
    EXPECT_EQ(PressLog(), kFailed);
    EXPECT_TRUE(fs::is_regular_file(PluginFolder()));
    fs::remove(PluginFolder());
    fs::create_directories(PluginFolder());
    fs::copy_file(projects, ProjectsFile());
}

TEST_F(DebugLogTest, AWriteThatFailsAfterTheOpenLeavesNoPartialFile) {
    const fs::path cover = SampleCopy("Cover.indd", "Cover.indd");
    SetSentDocuments({{cover, 101}});
    Select(101);
    const std::string name = "Cover_101_15122023_173045.log";
    std::ofstream(PluginFolder() / name, std::ios::binary) << "an older log\n";

    // Files may grow to 8 bytes only: the open succeeds, the write fails.
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(::sigaction(SIGXFSZ, &ignore, &previous), 0);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::vector<std::string> shown = PressLog();
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::sigaction(SIGXFSZ, &previous, nullptr);

    EXPECT_EQ(shown, kFailed);
    // The older log is untouched and nothing else was left.
    EXPECT_EQ(LogFiles(), (std::map<std::string, std::string>{{name, "an older log\n"}}));

    // Each step of the checked writer is checked: a failed rename too.
    AtomicFileWriter::FailNth(AtomicFileWriter::Step::kRename, 1, EIO);
    EXPECT_EQ(PressLog(), kFailed);
    AtomicFileWriter::Disarm();
    EXPECT_EQ(LogFiles(), (std::map<std::string, std::string>{{name, "an older log\n"}}));
    EXPECT_EQ(PressLog(), kGenerated);
    EXPECT_EQ(LogFiles(), (std::map<std::string, std::string>{{name, cover.string() + "\n"}}));
}

}  // namespace
