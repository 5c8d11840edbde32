// The project choice and new-project dialogs against the test Quillon
// server: creating a project from the panel, refusals and failures, and
// cancelling at each step.
#include <filesystem>

#include "host/app/UIDriver.h"
#include "host/sdk/ITreeViewController.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"
#include "quillonui/QLPanel/QLPanelNodeID.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "tests/panel/PanelTest.h"
#include "tests/qlserver/QlServerInstance.h"

namespace {

// Each test runs against a freshly started test server. Its base address replaces the panel's
// server setting before the panel opens, so the tree and every project request come from that
// server.
class ProjectDialogsTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        ASSERT_TRUE(server_.Start());
        Settings()->SetServerURL(PMString(server_.Process().BaseUrl()));
        OpenPanel();
        // Opening the panel must load the server's projects without any alert. Later checks
        // compare AlertLines against exact lists, so an alert raised here would show up in them.
        ASSERT_TRUE(AlertLines().empty());
    }
    void TearDown() override {
        server_.Stop();
        PanelTest::TearDown();
    }
    InterfacePtr<ITreeViewController> Controller() const {
        return InterfacePtr<ITreeViewController>(Widget(kQLUIPanelTreeViewWidgetID), UseDefaultIID());
    }
    // Finds the group by its server id and makes it the only selected row: DeselectAll first, then
    // Select the node built from the group's GetProjectID. If the model has no such group, the
    // ASSERT leaves this helper early.
    void SelectGroup(int32 serverID) {
        const QLPanelNodeData* r = Model()->GetGroupNodeByXMLID(serverID);
        ASSERT_TRUE(r);
        Controller()->DeselectAll(kTrue);
        Controller()->Select(NodeID(new QLPanelNodeID(r->GetProjectID())), kTrue);
    }
    // A saved, unchanged document of `pages` pages in front.
    UIDRef SavedDocument(const std::string& name, int32 pages) {
        const UIDRef doc = NewDocument(name, pages);
        // The document is saved into the temp directory with the UI suppressed, so no save dialog
        // appears. A failed save is only recorded, and the document is returned either way.
        const auto r = Documents().SaveAs(doc, IDFile((Temp() / name).string()), kSuppressUI);
        EXPECT_TRUE(r.ok()) << r.message;
        return doc;
    }
    // The front dialog's widget with the role.
    static WidgetDescription DialogWidget(const std::string& role) {
        // Only the last listed dialog is searched. With no dialog open, an empty description comes
        // back without a failure. A role missing from an open dialog is reported as a failure and
        // also yields an empty description.
        const auto dialogs = UIDriver::ListDialogs();
        if (dialogs.empty()) return {};
        for (const auto& w : dialogs.back().widgets)
            if (w.role.GetUTF8String() == role) return w;
        ADD_FAILURE() << "no widget " << role;
        return {};
    }
    void PressUpload() { ASSERT_TRUE(UIDriver::PressPanelWidget(kQLUIPanelWidgetID, kQLUIUploadButtonWidgetID).ok); }
    // The projects of the server's next projects document with this name.
    bool ServerListsProject(const std::string& name) const {
        // Logs in as designer on each call and matches the whole quoted attribute. So "Summer
        // Flyer" does not match name="Summer Flyer 2", and a name of two spaces matches only
        // name="  ".
        const auto reply =
            server_.Get("/indd_xml.asp?" + QlServerInstance::Login("designer", "proof123"));
        return reply.body.find("name=\"" + name + "\"") != std::string::npos;
    }

    QlServerInstance server_;
};

TEST_F(ProjectDialogsTest, NewProjectIsCreatedAddedSelectedAndSentTo) {
    // The file is named Flyer.indd.indd, yet the dialog is expected to offer just "Flyer" as the
    // project name.
    SavedDocument("Flyer.indd.indd", 4);
    SelectGroup(3);  // Summer Issue
    PressUpload();
    ASSERT_EQ(DialogTitles(), std::vector<std::string>{"New Quillon Project"});
    EXPECT_EQ(DialogWidget("projectname").text.GetUTF8String(), "Flyer");
    // A four-page document gives the page range 1-4.
    EXPECT_EQ(DialogWidget("pages").text.GetUTF8String(), "1-4");

    ASSERT_TRUE(UIDriver::SetDialogText("projectname", PMString("Summer Flyer")).ok);
    ASSERT_TRUE(UIDriver::PressDialogOK().ok);
    // OK creates the project, and the send dialog takes the place of the new-project dialog.
    EXPECT_EQ(DialogTitles(), std::vector<std::string>{"Send to Quillon"});
    EXPECT_TRUE(AlertLines().empty());

    // In the tree, sorted into its group and selected; on the server.
    const QLPanelNodeData* created = Model()->GetNodeByXMLID(302);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->GetNodeName().GetUTF8String(), "Summer Flyer");
    EXPECT_EQ(SelectedRows(), std::vector<std::string>{"Summer Flyer"});
    // Each row is the expander, the icon number and the name, indented by depth. The new project
    // sorts after "Summer Cover & Contents" inside its group and carries the * of the selected
    // row.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"+ 1002 Books", "+ 1002 Catalogues", "- 1003 Magazines",
                                                "  + 1002 Spring Issue", "  - 1003 Summer Issue",
                                                "      1001 Summer Cover & Contents", "      1001 Summer Flyer *"}));
    EXPECT_TRUE(ServerListsProject("Summer Flyer"));
    // 302 is the id the test server is expected to give the project; its project page must now
    // answer with the name.
    const auto page = server_.Get("/?projectid=302");
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("Summer Flyer"), std::string::npos);
}

TEST_F(ProjectDialogsTest, ProjectChoiceGoesToTheLinkedProjectOrANewOne) {
    const UIDRef doc = SavedDocument("Cover.indd", 2);
    // Linking the document to project 101 makes the upload open the project choice, which names
    // that project but has the new-project option selected.
    LinkDocument(doc, 101);
    SelectGroup(3);
    PressUpload();
    ASSERT_EQ(DialogTitles(), std::vector<std::string>{"Quillon Project"});
    EXPECT_EQ(DialogWidget("previousproject").text.GetUTF8String(),
              "Upload to previously used project \"Spring Cover\"");
    EXPECT_FALSE(DialogWidget("previousproject").selected);
    EXPECT_TRUE(DialogWidget("newproject").selected);

    // The previous project: selected in the tree, then the send dialog.
    ASSERT_TRUE(UIDriver::PressDialogWidget("previousproject").ok);
    ASSERT_TRUE(UIDriver::PressDialogOK().ok);
    EXPECT_EQ(DialogTitles(), std::vector<std::string>{"Send to Quillon"});
    EXPECT_EQ(SelectedRows(), std::vector<std::string>{"Spring Cover"});
    ASSERT_TRUE(UIDriver::PressDialogCancel().ok);

    // A new project: the new-project dialog.
    SelectGroup(3);
    PressUpload();
    // OK with the default choice leads to the new-project dialog.
    ASSERT_TRUE(UIDriver::PressDialogOK().ok);
    EXPECT_EQ(DialogTitles(), std::vector<std::string>{"New Quillon Project"});
    ASSERT_TRUE(UIDriver::PressDialogCancel().ok);

    // The previous project after the link went: the dialog closes, nothing else.
    SelectGroup(3);
    PressUpload();
    // The link is removed while the choice dialog is still open. When OK is pressed the dialog
    // just closes, the group stays selected and no alert is shown.
    LinkDocument(doc, -1);
    ASSERT_TRUE(UIDriver::PressDialogWidget("previousproject").ok);
    ASSERT_TRUE(UIDriver::PressDialogOK().ok);
    EXPECT_TRUE(DialogTitles().empty());
    EXPECT_EQ(SelectedRows(), std::vector<std::string>{"Summer Issue"});
    EXPECT_TRUE(AlertLines().empty());
}

TEST_F(ProjectDialogsTest, AnEmptyNameIsRefusedABlankOneIsNot) {
    SavedDocument("Flyer.indd", 1);
    SelectGroup(3);
    PressUpload();
    // An empty name keeps the dialog open with a warning and puts the focus back on the name box.
    ASSERT_TRUE(UIDriver::SetDialogText("projectname", PMString("")).ok);
    ASSERT_TRUE(UIDriver::PressDialogOK().ok);
    EXPECT_EQ(AlertLines(), std::vector<std::string>{"warning: Project Name cannot be empty"});
    const auto dialogs = UIDriver::ListDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].selectedRole.GetUTF8String(), "projectname");

    // The warning is cleared so later alert checks start from nothing.
    alerts_.shown.clear();
    // Two spaces do not count as empty: the project is created with the name exactly as typed.
    ASSERT_TRUE(UIDriver::SetDialogText("projectname", PMString("  ")).ok);
    ASSERT_TRUE(UIDriver::PressDialogOK().ok);
    EXPECT_EQ(DialogTitles(), std::vector<std::string>{"Send to Quillon"});
    EXPECT_TRUE(ServerListsProject("  "));
}

TEST_F(ProjectDialogsTest, RefusedOrFailedCreationAddsNothingAndSendsNothing) {
    SavedDocument("Flyer.indd", 1);
    // The row count before any creation attempt, compared again after the server error.
    const size_t rows = Rows().size();

    // The server refuses: its message, no project, no send dialog.
    SelectGroup(3);
    PressUpload();
    // The credentials change after the dialog has opened, yet they still apply to the creation
    // request. The server refuses the viewer user, and its message becomes the error alert.
    Settings()->SetUserName(PMString("viewer"));
    Settings()->SetPassword(PMString("view123"));
    ASSERT_TRUE(UIDriver::PressDialogOK().ok);
    EXPECT_TRUE(DialogTitles().empty());
    EXPECT_EQ(AlertLines(), std::vector<std::string>{"error: The user may not create projects."});
    EXPECT_FALSE(Model()->IsValidProjectID(302));
    // The designer login is restored for the panel's later requests.
    Settings()->SetUserName(PMString("designer"));
    Settings()->SetPassword(PMString("proof123"));

    // A server error.
    alerts_.shown.clear();
    // The test server's fault endpoint makes later requests to /indd_api.asp answer with status
    // 500. The request that sets the fault must itself succeed.
    ASSERT_EQ(server_.Get("/_qlserver/fault?mode=status:500&path=/indd_api.asp").status, 200);
    PressUpload();
    ASSERT_TRUE(UIDriver::PressDialogOK().ok);
    EXPECT_TRUE(DialogTitles().empty());
    EXPECT_FALSE(AlertLines().empty());
    EXPECT_FALSE(Model()->IsValidProjectID(302));
    EXPECT_EQ(Rows().size(), rows);
    EXPECT_FALSE(ServerListsProject("Flyer"));

    // Cancel: no request at all.
    PressUpload();
    ASSERT_TRUE(UIDriver::PressDialogCancel().ok);
    EXPECT_FALSE(ServerListsProject("Flyer"));

    // Nothing selected by the time OK is pressed: no request.
    PressUpload();
    // Deselecting while the dialog is open leaves no group for the new project, so OK closes the
    // dialog and sends no request.
    Controller()->DeselectAll(kTrue);
    ASSERT_TRUE(UIDriver::PressDialogOK().ok);
    EXPECT_TRUE(DialogTitles().empty());
    EXPECT_FALSE(ServerListsProject("Flyer"));
}

TEST_F(ProjectDialogsTest, CancellingTheSendLeavesTheNewProject) {
    SavedDocument("Flyer.indd", 1);
    SelectGroup(2);
    PressUpload();
    ASSERT_TRUE(UIDriver::PressDialogOK().ok);
    ASSERT_EQ(DialogTitles(), std::vector<std::string>{"Send to Quillon"});
    // Cancelling the send dialog does not undo the creation: project 302 stays both in the model
    // and on the server.
    ASSERT_TRUE(UIDriver::PressDialogCancel().ok);
    EXPECT_TRUE(DialogTitles().empty());
    EXPECT_TRUE(Model()->IsValidProjectID(302));
    EXPECT_TRUE(ServerListsProject("Flyer"));
}

}  // namespace
