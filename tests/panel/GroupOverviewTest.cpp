// The group overview extension: the Group Overview button and action load
// it through the host's extension library and send it the group overview's
// address; its ready events get the address again and its popup requests
// show the documents sent to a project.
#include <filesystem>
#include <fstream>

#include "host/app/CSXSExtensions.h"
#include "host/app/UIDriver.h"
#include "host/sdk/ITreeViewController.h"
#include "host/sdk/SDKPlugPlug.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"
#include "quillonui/QLPanel/QLPanelNodeID.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "store/api/IQLDocumentPathList.h"
#include "tests/panel/PanelTest.h"
#include "tests/support/QlServerInstance.h"

namespace fs = std::filesystem;

namespace {

using Event = CSXSExtensions::Event;

constexpr const char* kReady = "com.adobe.csxs.events.ready";
constexpr const char* kAddress = "com.adobe.csxs.events.SendAddress";
constexpr const char* kPopup = "com.adobe.csxs.events.showPopupMenu";

// Group 7 with the projects 42 and 43.
constexpr const char* kProjects = R"(<?xml version="1.0" encoding="UTF-8"?>
<quillon authenticated="1" type="QUILLON_UPDATE" create_projects="1">
  <statuscodes><statuscode id="1" name="Draft" description="" bgcolor="0" textcolor="0"/></statuscodes>
  <projectgroups><projectgroup name="Seven" id="7"/></projectgroups>
  <projects>
    <project name="Answer" id="42" statuscodes="1" project_group_id="7"/>
    <project name="Other" id="43" statuscodes="1" project_group_id="7"/>
  </projects>
</quillon>
)";

// A login that needs escaping in a query, and how it must travel.
constexpr const char* kUser = "d&signer x";
constexpr const char* kPassword = "p@ss=1&w/\xC3\xBC";
constexpr const char* kQuery =
    "/INDD_API.asp?username=d%26signer%20x&password=p%40ss%3D1%26w%2F%C3%BC"
    "&action=ValidateSession&cookie_session=1&ProjectGroupID=";

class GroupOverviewTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        WriteProjects(kProjects);
        OpenPanel();
        alerts_.shown.clear();
        Settings()->SetServerURL(PMString("http://proof.example/q"));
        Settings()->SetUserName(PMString(kUser));
        Settings()->SetPassword(PMString(kPassword));
    }

    const CSXSExtensions& Extensions() const { return extensions_; }
    std::vector<Event> History() const { return extensions_.History(kQLUIGroupOverviewExtensionID); }
    // The history as "ready", "address DATA" and "popup DATA".
    std::vector<std::string> Said() const {
        std::vector<std::string> said;
        for (const Event& e : History()) {
            if (e.type == kReady) said.push_back("ready");
            else if (e.type == kAddress) said.push_back("address " + e.data);
            else if (e.type == kPopup) said.push_back("popup " + e.data);
            else said.push_back("other " + e.type);
        }
        return said;
    }
    static std::string Address(int32 group) { return "address http://proof.example/q" + std::string(kQuery) + std::to_string(group); }

    void PressOverview() { ASSERT_TRUE(UIDriver::PressPanelWidget(kQLUIPanelWidgetID, kQLUIGroupOverviewButtonWidgetID).ok); }
    void Select(int32 serverID, bool project) {
        const QLPanelNodeData* r = project ? Model()->GetNodeByXMLID(serverID) : Model()->GetGroupNodeByXMLID(serverID);
        ASSERT_TRUE(r);
        InterfacePtr<ITreeViewController> tree(Widget(kQLUIPanelTreeViewWidgetID), UseDefaultIID());
        tree->DeselectAll(kTrue);
        tree->Select(NodeID(new QLPanelNodeID(r->GetProjectID())), kTrue);
    }
    void DeselectAll() {
        InterfacePtr<ITreeViewController> tree(Widget(kQLUIPanelTreeViewWidgetID), UseDefaultIID());
        tree->DeselectAll(kTrue);
    }
    fs::path SentDocument(const std::string& name, int32 project, K2Vector<QLDocumentPathEntry>& sent) const {
        const fs::path path = Temp() / "docs" / name;
        fs::create_directories(path.parent_path());
        fs::copy_file(fs::path(QL_SAMPLES_DIR) / "Book.indd", path, fs::copy_options::overwrite_existing);
        sent.push_back(QLDocumentPathEntry{PMString(path.string()), project});
        return path;
    }

private:
    CSXSExtensions extensions_{qltest::HostProgramFolder()};
};

TEST_F(GroupOverviewTest, ButtonAndActionSendTheAddressWithTheLoginEncoded) {
    ASSERT_TRUE(Extensions().IsAvailable()) << Extensions().Error();
    PressOverview();
    EXPECT_TRUE(Extensions().IsLoaded(kQLUIGroupOverviewExtensionID));
    EXPECT_EQ(Said(), (std::vector<std::string>{"ready", Address(-1)}));
    // The event record: application scope, application id "ChangeAddress",
    // no extension id.
    const std::vector<Event> history = History();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[1].scope, kCSXSScopeApplication);
    EXPECT_EQ(history[1].appId, "ChangeAddress");
    EXPECT_FALSE(history[1].extensionIdGiven);
    EXPECT_EQ(QLPanelUtils::groupOverviewURL.GetUTF8String(), Address(-1).substr(8));

    // The action takes the selected group's server id; on a project it does nothing.
    Select(7, false);
    ASSERT_TRUE(UIDriver::PerformAction(kQLUIGroupOverviewActionID).ok);
    Select(42, true);
    ASSERT_TRUE(UIDriver::PerformAction(kQLUIGroupOverviewActionID).ok);
    EXPECT_EQ(Said(), (std::vector<std::string>{"ready", Address(-1), Address(7)}));
    EXPECT_TRUE(alerts_.shown.empty());
}

TEST_F(GroupOverviewTest, TheQuillonServerShowsTheGroupOverviewAtTheAddress) {
    qltest::QlServerInstance server({}, [](const fs::path& data) {
        std::ofstream(data / "users.txt", std::ios::app) << "d%26signer%20x p%40ss%3D1%26w%2F%C3%BC view\n";
    });
    ASSERT_TRUE(server.Start());
    Settings()->SetServerURL(PMString(server.Process().BaseUrl()));
    Select(7, false);
    ASSERT_TRUE(UIDriver::PerformAction(kQLUIGroupOverviewActionID).ok);
    const std::vector<Event> history = History();
    ASSERT_EQ(history.size(), 2u);
    const std::string address = history[1].data;
    ASSERT_EQ(address.rfind(server.Process().BaseUrl(), 0), 0u) << address;
    const qltest::HttpReply reply = server.Get(address.substr(server.Process().BaseUrl().size()));
    EXPECT_EQ(reply.status, 200) << reply.body;
    server.Stop();
}

TEST_F(GroupOverviewTest, ListenersAreRegisteredOnceAcrossPresses) {
    PressOverview();
    EXPECT_TRUE(QLPanelUtils::eventListenersAdded);
    PressOverview();
    // One listener each: a ready event gets one address, a popup request one menu.
    ASSERT_TRUE(Extensions().ReportReady(kQLUIGroupOverviewExtensionID));
    EXPECT_EQ(Said(), (std::vector<std::string>{"ready", Address(-1), Address(-1), "ready", Address(-1)}));
    menus_.shown.clear();
    ASSERT_TRUE(Extensions().SendPopup(kQLUIGroupOverviewExtensionID, "42", PMPoint(500, 200)));
    EXPECT_EQ(menus_.shown.size(), 1u);
}

TEST_F(GroupOverviewTest, EveryReadyEventSendsTheAddressBuiltLast) {
    PressOverview();
    Select(7, false);
    ASSERT_TRUE(UIDriver::PerformAction(kQLUIGroupOverviewActionID).ok);
    ASSERT_TRUE(Extensions().ReportReady(kQLUIGroupOverviewExtensionID));
    ASSERT_TRUE(Extensions().ReportReady(kQLUIGroupOverviewExtensionID));
    EXPECT_EQ(Said(), (std::vector<std::string>{"ready", Address(-1), Address(7), "ready", Address(7), "ready",
                                                Address(7)}));
    // Closed and shown again: the new panel's ready gets the last address,
    // then the press sends its own.
    ASSERT_TRUE(Extensions().Unload(kQLUIGroupOverviewExtensionID));
    PressOverview();
    EXPECT_EQ(Said(), (std::vector<std::string>{"ready", Address(7), Address(-1)}));
}

TEST_F(GroupOverviewTest, WithoutTheLibraryNothingShowsAndTheNextPressTriesAgain) {
    for (const fs::path& folder : {Temp() / "no-host", Temp()}) {
        SCOPED_TRACE(folder.string());
        QLPanelUtils::eventListenersAdded = false;
        SDKPlugPlug::SetApplicationFolder(folder.string());
        PressOverview();
        EXPECT_FALSE(Extensions().IsLoaded(kQLUIGroupOverviewExtensionID));
        EXPECT_FALSE(QLPanelUtils::eventListenersAdded);
        EXPECT_TRUE(alerts_.shown.empty());
    }
    // A library without the five functions does not count either.
    const fs::path broken = Temp() / "broken" / SDKPlugPlug::kLibraryRelativePath;
    fs::create_directories(broken.parent_path());
    fs::copy_file(QL_NOENTRY_LIBRARY, broken);
    SDKPlugPlug::SetApplicationFolder((Temp() / "broken").string());
    PressOverview();
    EXPECT_FALSE(QLPanelUtils::eventListenersAdded);

    SDKPlugPlug::SetApplicationFolder(qltest::HostProgramFolder());
    PressOverview();
    EXPECT_TRUE(QLPanelUtils::eventListenersAdded);
    EXPECT_EQ(Said(), (std::vector<std::string>{"ready", Address(-1)}));
    ASSERT_TRUE(Extensions().ReportReady(kQLUIGroupOverviewExtensionID));
    EXPECT_EQ(Said().back(), Address(-1));
    EXPECT_TRUE(alerts_.shown.empty());
}

TEST_F(GroupOverviewTest, APopupRequestShowsTheDocumentsSentToThatProject) {
    K2Vector<QLDocumentPathEntry> sent;
    SentDocument("Cover.indd", 42, sent);
    SentDocument("Other.indd", 43, sent);
    SentDocument("Back.indd", 42, sent);
    InterfacePtr<IQLDocumentPathList> list(host_->GetWorkspaceRef(), UseDefaultIID());
    ASSERT_TRUE(list);
    list->SetPaths(sent);
    PressOverview();
    Select(43, true);  // any node: the popup follows the extension's project
    menus_.shown.clear();
    ASSERT_TRUE(Extensions().SendPopup(kQLUIGroupOverviewExtensionID, "42", PMPoint(500, 200)));
    EXPECT_EQ(QLPanelUtils::groupOverviewMenuXMLID, 42);
    ASSERT_EQ(menus_.shown.size(), 1u);
    const MenuRequest& menu = menus_.shown[0];
    EXPECT_EQ(menu.menuPath.GetUTF8String(), kQLUIDynMnuTargetMenuPath);
    EXPECT_EQ(menu.where, PMPoint(500, 200));
    EXPECT_EQ(menu.widgetID, WidgetID());
    std::vector<std::string> items;
    for (const auto& i : menu.items)
        items.push_back(i.separator ? "-" : i.name.GetUTF8String() + (i.enabled ? "" : " (disabled)"));
    EXPECT_EQ(items, (std::vector<std::string>{"-", "Cover.indd", "Back.indd"}));

    // Without a selected node the entries show disabled.
    DeselectAll();
    ASSERT_TRUE(Extensions().SendPopup(kQLUIGroupOverviewExtensionID, "43", PMPoint(500, 200)));
    ASSERT_EQ(menus_.shown.size(), 2u);
    items.clear();
    for (const auto& i : menus_.shown[1].items)
        items.push_back(i.separator ? "-" : i.name.GetUTF8String() + (i.enabled ? "" : " (disabled)"));
    EXPECT_EQ(items, (std::vector<std::string>{"-", "Other.indd (disabled)"}));
    EXPECT_TRUE(alerts_.shown.empty());
}

TEST_F(GroupOverviewTest, APopupRequestIsReadAsALeadingNumberOrIgnored) {
    const struct {
        const char* data;
        int32 shownFor;  // -1: ignored
    } cases[] = {
        {"42", 42},           {"  42", 42},        {"42abc", 42},     {"+43", 43},
        {"", -1},             {"abc", -1},         {"x42", -1},       {"-", -1},
        {" ", -1},            {"99999999999", -1}, {"-2147483649", -1},
    };
    PressOverview();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("data \"") + c.data + "\"");
        QLPanelUtils::groupOverviewMenuXMLID = -1;
        menus_.shown.clear();
        ASSERT_TRUE(Extensions().SendPopup(kQLUIGroupOverviewExtensionID, c.data, PMPoint(500, 200)));
        EXPECT_EQ(QLPanelUtils::groupOverviewMenuXMLID, c.shownFor);
        EXPECT_EQ(menus_.shown.size(), c.shownFor == -1 ? 0u : 1u);
    }
}

}  // namespace
