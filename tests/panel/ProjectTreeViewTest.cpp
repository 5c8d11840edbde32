// The Projects tree view: rows with expanders, icons and names, the right
// click, following the front document's linked project, the panel's size,
// and refreshing from the cache and from qlserver.
#include <algorithm>

#include "host/app/UIDriver.h"
#include "host/sdk/ITreeViewController.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "quillonui/xml/QLXmlDataHandling.h"
#include "tests/panel/PanelTest.h"
#include "tests/qlserver/QlServerInstance.h"

namespace {

using paneltest::SampleProjects;

// A group with projects, one of them without a name, and a group with
// nothing in it.
const char* const kShapes = R"(<?xml version="1.0" encoding="UTF-8"?>
<quillon authenticated="1" create_projects="1">
  <statuscodes><statuscode id="1" name="Draft"/></statuscodes>
  <projectgroups>
    <projectgroup id="1" name="Books"/>
    <projectgroup id="2" name="Empty group"/>
  </projectgroups>
  <projects>
    <project id="11" name="Novel" project_group_id="1" statuscodes="1"/>
    <project id="12" name="" project_group_id="1" statuscodes="1"/>
  </projects>
</quillon>
)";

using ProjectTreeViewTest = PanelTest;

TEST_F(ProjectTreeViewTest, RowsShowExpandersIconsAndNames) {
    WriteProjects(kShapes);
    OpenPanel();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"+ 1002 Books", "  1002 Empty group"}));

    ExpandRow("Books");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"- 1003 Books", "    1001 Empty?", "    1001 Novel",
                                                "  1002 Empty group"}));
    // An empty group expanded shows the open icon on its next fill.
    ExpandRow("Empty group");
    EXPECT_EQ(Rows().back(), "  1003 Empty group");
    ASSERT_TRUE(UIDriver::CollapseRow(kQLUIPanelWidgetID, RowNamed("Books")).ok);
    EXPECT_EQ(Rows()[0], "+ 1002 Books");

    // Rows are indented by depth and their icons are the plug-in's.
    std::vector<WidgetDescription> widgets;
    ExpandRow("Books");
    ASSERT_TRUE(UIDriver::DescribeRow(kQLUIPanelWidgetID, RowNamed("Novel"), widgets).ok);
    const auto content = std::find_if(widgets.begin(), widgets.end(),
                                      [](const WidgetDescription& w) { return w.id == kQLUIPanelNodeContentWidgetID; });
    ASSERT_NE(content, widgets.end());
    EXPECT_EQ(content->frame.Left(), 20);  // two levels of 10
    const auto icon = std::find_if(widgets.begin(), widgets.end(),
                                   [](const WidgetDescription& w) { return w.id == kQLUIPanelNodeIconWidgetID; });
    ASSERT_NE(icon, widgets.end());
    EXPECT_EQ(icon->iconPlugin, PluginID{1});
}

TEST_F(ProjectTreeViewTest, RightClickSelectsExactlyThatRowAndOpensTheDocumentMenu) {
    WriteProjects(SampleProjects());
    OpenPanel();
    ExpandRow("Magazines");
    ExpandRow("Spring Issue");
    ClickRow("Cover");
    ASSERT_EQ(SelectedRows(), std::vector<std::string>{"Cover"});

    ASSERT_TRUE(UIDriver::RightClickRow(kQLUIPanelWidgetID, RowNamed("Editorial")).ok);
    EXPECT_EQ(SelectedRows(), std::vector<std::string>{"Editorial"});
    ASSERT_EQ(menus_.shown.size(), 1u);
    EXPECT_EQ(menus_.shown[0].menuPath.GetUTF8String(), "0x6c2d1kQLUIDynMnuTargetMenuPath");
    EXPECT_EQ(menus_.shown[0].widgetID, kQLUIPanelNodeWidgetID);
    EXPECT_FALSE(menus_.shown[0].where.IsZero());
    EXPECT_EQ(ButtonStates()[0], "Link enabled");

    // Left clicks and double clicks still reach the host's row handler.
    ClickRow("Magazines");
    EXPECT_EQ(SelectedRows(), std::vector<std::string>{"Magazines"});
    EXPECT_EQ(ButtonStates()[0], "Link disabled");
}

TEST_F(ProjectTreeViewTest, TheTreeFollowsTheFrontDocumentsLinkedProject) {
    WriteProjects(SampleProjects());
    OpenPanel();
    const UIDRef linked = NewDocument("Linked.indd");
    LinkDocument(linked, 102);
    const UIDRef unlinked = NewDocument("Plain.indd");
    EXPECT_TRUE(SelectedRows().empty());

    Documents().SetFront(linked);
    EXPECT_EQ(SelectedRows(), std::vector<std::string>{"Editorial"});
    Documents().SetFront(unlinked);
    EXPECT_EQ(SelectedRows(), std::vector<std::string>{"Editorial"});

    // A hidden panel does not follow; shown again, it does.
    ASSERT_TRUE(UIDriver::HidePanel(kQLUIPanelWidgetID).ok);
    LinkDocument(unlinked, 201);
    Documents().SetFront(linked);
    Documents().SetFront(unlinked);
    OpenPanel();
    Documents().SetFront(linked);
    Documents().SetFront(unlinked);
    EXPECT_EQ(SelectedRows(), std::vector<std::string>{"Price list"});
}

TEST_F(ProjectTreeViewTest, ThePanelKeepsItsSizeWithinItsBounds) {
    OpenPanel();
    struct Case {
        PMPoint asked, taken;
    };
    const Case cases[] = {
        {{150, 900}, {200, 700}},
        {{500, 300}, {500, 300}},
        {{1100.000000005, 699.999999995}, {1100.000000005, 699.999999995}},
        {{1100.0001, 700.0001}, {1100, 700}},
        {{199.999999995, 199.9999}, {199.999999995, 200}},
        {{0, 5000}, {200, 700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.asked.X()) + " x " + std::to_string(c.asked.Y()));
        PMPoint accepted;
        ASSERT_TRUE(UIDriver::ResizePanel(kQLUIPanelWidgetID, c.asked, accepted).ok);
        EXPECT_EQ(accepted, c.taken);
    }
}

TEST_F(ProjectTreeViewTest, RefreshWithTheServerUnreachableKeepsTheCachedTree) {
    WriteProjects(SampleProjects());
    OpenPanel();
    ExpandRow("Magazines");
    ClickRow("Magazines");
    alerts_.shown.clear();
    ASSERT_TRUE(UIDriver::PressPanelWidget(kQLUIPanelWidgetID, kQLUIRefreshButtonWidgetID).ok);
    ASSERT_EQ(AlertLines().size(), 1u);
    EXPECT_EQ(AlertLines()[0].rfind("warning: Could not connect to the Quillon server.", 0), 0u) << AlertLines()[0];
    // The tree is rebuilt: rows collapsed, nothing selected, buttons off.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"+ 1002 Brochures", "+ 1002 Magazines", "+ 1002 archive"}));
    EXPECT_EQ(ButtonStates()[0], "Link disabled");
}

TEST_F(ProjectTreeViewTest, RefreshAsksTheServerForACompleteDocument) {
    QlServerInstance server;
    ASSERT_TRUE(server.Start());
    Settings()->SetServerURL(PMString(server.Process().BaseUrl()));

    OpenPanel();  // no cached document: a complete one is asked for
    EXPECT_EQ(Rows(), (std::vector<std::string>{"+ 1002 Books", "+ 1002 Catalogues", "+ 1002 Magazines"}));
    QLPanelUtils::RefreshPanel();  // the cached one is current
    ASSERT_TRUE(UIDriver::PressPanelWidget(kQLUIPanelWidgetID, kQLUIRefreshButtonWidgetID).ok);
    EXPECT_FALSE(g_ForceRefresh.load());
    EXPECT_TRUE(AlertLines().empty());

    std::vector<bool> complete;
    for (const std::string& line : server.LogLines())
        if (line.find("/indd_xml.asp") != std::string::npos)
            complete.push_back(line.find("getupdate=1") != std::string::npos);
    EXPECT_EQ(complete, (std::vector<bool>{true, false, true}));
    server.Stop();
}

TEST_F(ProjectTreeViewTest, ARefreshParsesEachDocumentOnce) {
    QlServerInstance server;
    ASSERT_TRUE(server.Start());
    Settings()->SetServerURL(PMString(server.Process().BaseUrl()));

    // A new complete document: its reply is parsed to be judged, and the
    // tree is built from that parse.
    size_t before = qlxml_test::ParseCount();
    OpenPanel();
    EXPECT_EQ(qlxml_test::ParseCount() - before, 1u);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"+ 1002 Books", "+ 1002 Catalogues", "+ 1002 Magazines"}));

    // The cached document is current: the short reply and the cached
    // document, one parse each.
    before = qlxml_test::ParseCount();
    QLPanelUtils::RefreshPanel();
    EXPECT_EQ(qlxml_test::ParseCount() - before, 2u);

    // The Refresh button asks for a complete document again.
    before = qlxml_test::ParseCount();
    ASSERT_TRUE(UIDriver::PressPanelWidget(kQLUIPanelWidgetID, kQLUIRefreshButtonWidgetID).ok);
    EXPECT_EQ(qlxml_test::ParseCount() - before, 1u);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"+ 1002 Books", "+ 1002 Catalogues", "+ 1002 Magazines"}));
    EXPECT_TRUE(AlertLines().empty());
    server.Stop();
}

}  // namespace
