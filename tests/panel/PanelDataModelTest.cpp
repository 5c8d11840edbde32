// The panel data model on the Projects panel's tree view: rebuilt from the
// cached projects document (none, a good one, one that does not parse),
// lookups by node number and server id, and the insertion of a new project.
#include "host/sdk/ISession.h"
#include "host/sdk/ITreeViewMgr.h"
#include "quillonui/plugin/IQLDiagnostics.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"
#include "quillonui/QLPanel/QLPanelNodeID.h"
#include "quillonui/xml/QLTreeDump.h"
#include "tests/panel/PanelTest.h"

namespace {

using paneltest::SampleProjects;

// Fixture that reads the tree view's model directly instead of going through the shown rows, so
// tests can check node numbers, parents and server ids that the rows do not show.
class PanelDataModelTest : public PanelTest {
protected:
    // The model's tree as `xml tree` prints it.
    std::string ModelTree() const {
        // The model is held in a local so that the lambda below can use it for lookups while the
        // dump runs.
        InterfacePtr<IQLPanelDataModel> model = Model();
        const QLPanelNodeData* root = model->GetNode(model->GetRootID());
        if (!root) return "";
        // The callback takes each record's node number (GetProjectID) and returns the model's own
        // record for it, so the dump shows what the model holds under that number.
        return QLTreeDump::Dump(*root,
                                [&](const QLPanelNodeData& copy) { return model->GetNode(copy.GetProjectID()); });
    }
    // The tree the panel's reader builds from a file, for comparison.
    std::string FileTree(const std::filesystem::path& file) const {
        // The expected tree comes from parsing the file through the diagnostics interface on the
        // session, apart from the model, so a mismatch points at how the model was built.
        InterfacePtr<IQLDiagnostics> diagnostics(GetExecutionContextSession(), UseDefaultIID());
        return diagnostics->DumpProjectTree(PMString(file.string()));
    }
    // Both helpers turn a server id into a node number through the found record's GetProjectID,
    // and expect the id to be in the tree.
    int32 NodeOfProject(int32 serverID) const { return Model()->GetNodeByXMLID(serverID)->GetProjectID(); }
    int32 NodeOfGroup(int32 serverID) const { return Model()->GetGroupNodeByXMLID(serverID)->GetProjectID(); }
    // Names come back in the model's child order, so comparisons also check the sorting, for
    // example that groups come before projects.
    std::vector<std::string> ChildNames(int32 node) const {
        std::vector<std::string> names;
        InterfacePtr<IQLPanelDataModel> model = Model();
        for (int32 i = 0; i < model->GetChildCount(node); ++i)
            names.push_back(model->GetNode(model->GetNthChildID(node, i))->GetNodeName().GetUTF8String());
        return names;
    }
};

// No projects.xml is written, so the panel has nothing cached, and every query on the root number
// -1 returns nothing: a null record, parent -1, no children and no nth child.
TEST_F(PanelDataModelTest, WithoutACachedDocumentTheModelIsEmpty) {
    OpenPanel();
    InterfacePtr<IQLPanelDataModel> model = Model();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->GetRootID(), -1);
    EXPECT_EQ(model->GetNode(-1), nullptr);
    EXPECT_EQ(model->GetParentID(-1), -1);
    EXPECT_EQ(model->GetChildCount(-1), 0);
    EXPECT_EQ(model->GetNthChildID(-1, 0), -1);
    EXPECT_EQ(model->GetGroupNodeByXMLID(-1), nullptr);
    EXPECT_TRUE(Rows().empty());
    // The download failed (nothing listens), which the user is told.
    ASSERT_EQ(AlertLines().size(), 1u);
    // rfind(text, 0) == 0 is a prefix test: the line must start with the warning, and whatever
    // follows it may vary.
    EXPECT_EQ(AlertLines()[0].rfind("warning: Could not connect to the Quillon server.", 0), 0u) << AlertLines()[0];
}

TEST_F(PanelDataModelTest, RebuildsTheTreeOfTheCachedDocumentAndDropsTheOldOne) {
    WriteProjects(SampleProjects());
    OpenPanel();
    InterfacePtr<IQLPanelDataModel> model = Model();
    EXPECT_EQ(ModelTree(), FileTree(ProjectsFile()));
    // The root's children in the model's order, which matches the order of the tree parsed from
    // the same file.
    EXPECT_EQ(ChildNames(-1), (std::vector<std::string>{"Brochures", "Magazines", "archive"}));

    // Parents: a top-level group's is the root's number, -1, as is the
    // root's own and an unknown number's.
    EXPECT_EQ(model->GetParentID(-1), -1);
    // Group 10 is top-level, so its parent is the root number. Project 101 sits in group 11, and
    // group 11 sits in group 10.
    EXPECT_EQ(model->GetParentID(NodeOfGroup(10)), -1);
    EXPECT_EQ(model->GetParentID(NodeOfProject(101)), NodeOfGroup(11));
    EXPECT_EQ(model->GetParentID(NodeOfGroup(11)), NodeOfGroup(10));
    // 4711 is a node number that no record has, and it gets the same -1 as the root.
    EXPECT_EQ(model->GetParentID(4711), -1);

    // The cache file is replaced while the panel stays open, and the next line makes the model
    // read it again.
    WriteProjects(R"(<quillon authenticated="1"><projectgroups><projectgroup id="7" name="Only"/></projectgroups>
                     <projects><project id="70" name="Solo" project_group_id="7"/></projects></quillon>)");
    model->Rebuild();
    // After Rebuild, project Solo has node 0 and group Only has node 1: two records numbered 0 and
    // 1. The project's status and pages are empty because the document gives none.
    EXPECT_EQ(ModelTree(), "Root\n  G Only [id=7 node=1]\n    P Solo [id=70 node=0] status= pages=\n");
    // Records from the first build are gone: server id 101 is no longer found, and node 5, which
    // existed before, now gives null.
    EXPECT_EQ(model->GetNodeByXMLID(101), nullptr);
    EXPECT_EQ(model->GetNode(5), nullptr);
}

TEST_F(PanelDataModelTest, ReadsTheCacheInAFolderWithCharactersOutsideThe8BitEncoding) {
    // The folder name holds characters that a single-byte encoding cannot represent, so the cache
    // path has to survive every conversion on its way to the reader.
    const std::filesystem::path home = Temp() / "Jörg ✓ data";
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);  // the fixture puts its own back
    std::filesystem::create_directories(home / "Quillon");
    std::filesystem::copy_file(std::string(QL_SAMPLES_DIR) + "/projects.xml", home / "Quillon" / "projects.xml");
    OpenPanel();
    EXPECT_EQ(ModelTree(), FileTree(home / "Quillon" / "projects.xml"));
    EXPECT_EQ(ChildNames(-1), (std::vector<std::string>{"Brochures", "Magazines", "archive"}));
}

TEST_F(PanelDataModelTest, ADocumentThatDoesNotParseLeavesTheRootAlone) {
    // A truncated document that stops inside an open element, so parsing fails.
    WriteProjects("<quillon><projectgroups>");
    OpenPanel();
    InterfacePtr<IQLPanelDataModel> model = Model();
    // Unlike the case with no document, the root record exists here (non-null) but has no
    // children.
    ASSERT_NE(model->GetNode(-1), nullptr);
    EXPECT_EQ(model->GetRootID(), -1);
    EXPECT_EQ(model->GetChildCount(-1), 0);
    EXPECT_TRUE(Rows().empty());
    bool parseError = false;
    // Every alert line is scanned because other alerts, such as the connection warning, are shown
    // as well; one line starting with the parse-error prefix is enough.
    for (const std::string& line : AlertLines()) parseError |= line.rfind("information: Line No = ", 0) == 0;
    EXPECT_TRUE(parseError);
}

TEST_F(PanelDataModelTest, LooksRecordsUpByNodeNumberAndServerID) {
    WriteProjects(SampleProjects());
    OpenPanel();
    InterfacePtr<IQLPanelDataModel> model = Model();

    const QLPanelNodeData* cover = model->GetNodeByXMLID(101);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->GetNodeName().GetUTF8String(), "Cover");
    // The round trip: a record's node number leads back to that same record.
    EXPECT_EQ(model->GetNode(cover->GetProjectID()), cover);
    EXPECT_TRUE(model->IsValidProjectID(101));
    // A group's server id names no project, and a project's no group.
    EXPECT_FALSE(model->IsValidProjectID(10));
    EXPECT_EQ(model->GetNodeByXMLID(10), nullptr);
    EXPECT_EQ(model->GetGroupNodeByXMLID(101), nullptr);
    EXPECT_EQ(model->GetGroupNodeByXMLID(10)->GetNodeName().GetUTF8String(), "Magazines");
    // Server id -1 leads to the root record itself.
    EXPECT_EQ(model->GetGroupNodeByXMLID(-1), model->GetNode(-1));

    const int32 spring = NodeOfGroup(11);
    // Child indices follow the sorted order inside Spring Issue: Cover is 0 and Editorial is 1.
    EXPECT_EQ(model->GetChildIndexFor(spring, NodeOfProject(101)), 0);
    EXPECT_EQ(model->GetChildIndexFor(spring, NodeOfProject(102)), 1);
    EXPECT_EQ(model->GetChildIndexFor(NodeOfGroup(10), NodeOfProject(101)), -1);  // a grandchild
    EXPECT_EQ(model->GetChildIndexFor(4711, NodeOfProject(101)), -1);
    // Spring Issue has two children, so index 2 is past the end and gives -1.
    EXPECT_EQ(model->GetNthChildID(spring, 2), -1);
}

TEST_F(PanelDataModelTest, AddNodeInsertsASortedProjectWithEveryStatusCode) {
    WriteProjects(SampleProjects());
    OpenPanel();
    InterfacePtr<IQLPanelDataModel> model = Model();
    const std::string before = ModelTree();

    // 4711 names no group, so AddNode changes nothing and the dump stays the same.
    model->AddNode(4711, 900, PMString("Nowhere"));
    EXPECT_EQ(ModelTree(), before);

    // The first argument is the group's server id and the second is the new project's server id;
    // "Contents" sorts before "Cover", so it becomes Spring Issue's first child.
    model->AddNode(11, 150, PMString("Contents"));
    model->AddNode(20, 250, PMString("Annual report"));
    const int32 spring = NodeOfGroup(11);
    EXPECT_EQ(ChildNames(spring), (std::vector<std::string>{"Contents", "Cover", "Editorial"}));
    // Groups stay before projects.
    EXPECT_EQ(ChildNames(NodeOfGroup(20)), (std::vector<std::string>{"Catalogue", "Annual report", "Price list"}));

    const QLPanelNodeData* added = model->GetNodeByXMLID(150);
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->IsProject());
    // The build gave its 12 records nodes 0 to 11, so the first added project gets 12 and the
    // second gets 13.
    EXPECT_EQ(added->GetProjectID(), 12);  // the next number after the 12 records of the build
    EXPECT_EQ(model->GetNodeByXMLID(250)->GetProjectID(), 13);
    EXPECT_EQ(model->GetParentID(12), spring);
    // With no file name given, the file name text is the project's name.
    EXPECT_EQ(added->GetPrjFileNameText().GetUTF8String(), "Contents");
    EXPECT_EQ(added->PageInfoCount(), 0);
    std::vector<int32> codes;
    for (int32 i = 0; i < added->StatusCount(); ++i) codes.push_back(added->GetNthStatus(i).id);
    // A new project starts with status codes 1, 2 and 3, in that order.
    EXPECT_EQ(codes, (std::vector<int32>{1, 2, 3}));

    // The view shows it once the group's node is refreshed.
    ExpandRow("Magazines");
    ExpandRow("Spring Issue");
    InterfacePtr<ITreeViewMgr> rows(Widget(kQLUIPanelTreeViewWidgetID), UseDefaultIID());
    rows->NodeChanged(NodeID(new QLPanelNodeID(spring)), kTrue);
    // At depth 3 RowLine indents by 2*(3-1) = 4 spaces, then adds a blank for the missing expander
    // and a space before the icon, which gives the six leading spaces of "Contents".
    EXPECT_EQ(Rows(), (std::vector<std::string>{"+ 1002 Brochures", "- 1003 Magazines", "  + 1002 Autumn Issue",
                                                "  - 1003 Spring Issue", "      1001 Contents", "      1001 Cover",
                                                "      1001 Editorial", "+ 1002 archive"}));
}

}  // namespace
