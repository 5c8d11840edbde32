// The panel functions: the selected record, the button states, revealing a
// project, the save prompt before a send and the choice of the dialog that
// starts a send.
#include <fstream>

#include "host/app/UIDriver.h"
#include "host/sdk/IDocument.h"
#include "host/sdk/ITreeViewController.h"
#include "host/sdk/ITreeViewMgr.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"
#include "quillonui/QLPanel/QLPanelNodeID.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "tests/panel/PanelTest.h"

namespace {

using paneltest::SampleProjects;

// The exact prompt text: ModalAlerts results are compared with it.
const char* const kSavePrompt =
    "Before sending to Quillon, you need to save your document. Do you want to save and continue sending to Quillon?";
const char* const kNotAllowed = "You are not allowed to create new projects, please select an existing project.";

// Every test starts with the sample cached, the panel open and the alerts from opening cleared, so
// only the test's own alerts are recorded.
class PanelUtilsTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        WriteProjects(SampleProjects());
        OpenPanel();
        alerts_.shown.clear();
    }
    InterfacePtr<ITreeViewController> Controller() const {
        return InterfacePtr<ITreeViewController>(Widget(kQLUIPanelTreeViewWidgetID), UseDefaultIID());
    }
    NodeID NodeOf(int32 serverID, bool project = true) const {
        // Projects and groups are looked up separately by server id, so project=false is needed
        // for a group id such as 10.
        const QLPanelNodeData* r = project ? Model()->GetNodeByXMLID(serverID) : Model()->GetGroupNodeByXMLID(serverID);
        return NodeID(new QLPanelNodeID(r->GetProjectID()));
    }
    // Selects the project or group, as a click on its row would.
    void Select(int32 serverID, bool project = true) {
        // Clearing the selection first leaves exactly one selected node.
        Controller()->DeselectAll(kTrue);
        Controller()->Select(NodeOf(serverID, project), kTrue);
    }
    // Only modal alerts are collected, so warnings shown without a prompt do not count.
    std::vector<std::string> ModalAlerts() const {
        std::vector<std::string> prompts;
        for (const AlertRequest& a : alerts_.shown)
            if (a.kind == CAlert::kModal) prompts.push_back(a.message.GetUTF8String());
        return prompts;
    }
    static bool IsModified(const UIDRef& doc) {
        InterfacePtr<IDocument> d(doc, UseDefaultIID());
        return d->IsModified();
    }
    void SaveTo(const UIDRef& doc, const std::string& name) {
        // kSuppressUI saves without showing any dialog.
        const auto r = Documents().SaveAs(doc, IDFile((Temp() / name).string()), kSuppressUI);
        ASSERT_TRUE(r.ok()) << r.message;
    }
    void CloseAllDialogs() {
        // Cancel is pressed until it fails, which closes stacked dialogs one after another.
        while (UIDriver::PressDialogCancel().ok) {
        }
    }
};

TEST_F(PanelUtilsTest, ButtonStatesFollowTheSelectionTheDocumentsAndTheUpload) {
    // Nothing selected: the three buttons are off; Refresh and Group
    // Overview are never touched.
    EXPECT_EQ(ButtonStates(), (std::vector<std::string>{"Link disabled", "Upload disabled", "Refresh enabled",
                                                       "Group Overview enabled", "Generate log disabled"}));

    Select(101);  // a project, no document open
    EXPECT_EQ(ButtonStates(), (std::vector<std::string>{"Link enabled", "Upload disabled", "Refresh enabled",
                                                       "Group Overview enabled", "Generate log enabled"}));
    NewDocument("Book.indd");
    // The update is called directly after the document change, before the states are read.
    QLPanelUtils::UpdateQLPanelBtnStates();
    EXPECT_EQ(ButtonStates()[1], "Upload enabled");

    // With a group selected, Link and Generate log turn off, but Upload stays on because a
    // document is open.
    Select(10, false);  // a group
    EXPECT_EQ(ButtonStates(), (std::vector<std::string>{"Link disabled", "Upload enabled", "Refresh enabled",
                                                       "Group Overview enabled", "Generate log disabled"}));

    // While an upload runs Upload stays off.
    Select(101);
    // g_sendToAllowed is a global; it is set back to true so that later checks and tests see
    // Upload enabled.
    g_sendToAllowed = false;
    QLPanelUtils::UpdateQLPanelBtnStates();
    EXPECT_EQ(ButtonStates()[1], "Upload disabled");
    g_sendToAllowed = true;
    QLPanelUtils::UpdateQLPanelBtnStates();
    EXPECT_EQ(ButtonStates()[1], "Upload enabled");

    Controller()->DeselectAll(kTrue);
    EXPECT_EQ(ButtonStates(), (std::vector<std::string>{"Link disabled", "Upload disabled", "Refresh enabled",
                                                       "Group Overview enabled", "Generate log disabled"}));
}

TEST_F(PanelUtilsTest, GetNodeDataCopiesTheFirstSelectedRecord) {
    QLPanelNodeData record;
    record.SetData(PMString("untouched"), 5, false, 5);
    // With nothing selected the call returns false and leaves the record as it was.
    EXPECT_FALSE(QLPanelUtils::GetNodeData(record));
    EXPECT_EQ(record.GetNodeName().GetUTF8String(), "untouched");

    // Both a group and a project are selected, with the group first; the copy is of the group,
    // Magazines.
    Controller()->Select(NodeOf(10, false), kTrue);
    Controller()->Select(NodeOf(102), kTrue);
    ASSERT_TRUE(QLPanelUtils::GetNodeData(record));
    EXPECT_EQ(record.GetNodeName().GetUTF8String(), "Magazines");
    // A full copy, subgroups included, not the model's record.
    EXPECT_EQ(record.ChildCount(), 2);
    EXPECT_NE(&record, Model()->GetGroupNodeByXMLID(10));
}

TEST_F(PanelUtilsTest, ScrollToProjectSelectsAndRevealsOnlyProjects) {
    Select(201);
    const std::vector<std::string> before = Rows();
    // 10 and 21 are group ids, and the call looks up projects only, so the rows do not change.
    for (const int32 id : {10, 21, 4711}) {  // groups' server ids and an unknown one
        SCOPED_TRACE(id);
        QLPanelUtils::ScrollToProject(id);
        EXPECT_EQ(Rows(), before);
    }

    // Revealing Editorial expands its ancestors Magazines and Spring Issue and selects only that
    // row.
    QLPanelUtils::ScrollToProject(102);
    EXPECT_EQ(SelectedRows(), std::vector<std::string>{"Editorial"});
    EXPECT_EQ(Rows(), (std::vector<std::string>{"+ 1002 Brochures", "- 1003 Magazines", "  + 1002 Autumn Issue",
                                                "  - 1003 Spring Issue", "      1001 Cover", "      1001 Editorial *",
                                                "+ 1002 archive"}));
}

TEST_F(PanelUtilsTest, SavePromptBeforeASend) {
    // Each case gives the prompt answers and chooser files in order, the expected result, the
    // number of prompts and choosers, and whether the document ends up saved and unmodified.
    struct Case {
        const char* name;
        bool saved;
        bool modified;
        std::vector<std::string> answers;
        std::vector<std::optional<std::string>> files;
        bool result;
        int prompts;
        int choosers;
        bool savedAfter;
    };
    const std::string chosen = (Temp() / "Chosen.indd").string();
    const Case cases[] = {
        {"untitled, No", false, false, {"No"}, {}, false, 1, 0, false},
        {"untitled, chooser cancelled", false, false, {"Yes"}, {std::nullopt}, false, 1, 1, false},
        {"untitled, file chosen", false, false, {"Yes"}, {chosen}, true, 1, 1, true},
        {"saved and unchanged", true, false, {}, {}, true, 0, 0, true},
        {"saved and modified, No", true, true, {"No"}, {}, false, 1, 0, false},
        {"saved and modified, Yes", true, true, {"Yes"}, {}, true, 1, 0, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alerts_.shown.clear();
        chooser_.asked = 0;
        // Each case has its own document and file names, so no case reuses another's file.
        const UIDRef doc = NewDocument("Doc" + std::to_string(++n) + ".indd", 2);
        if (c.saved) SaveTo(doc, "Saved" + std::to_string(n) + ".indd");
        if (c.modified) {
            // The document is marked changed after its save, so it counts as saved but modified.
            InterfacePtr<IDocument>(doc, UseDefaultIID())->SetModified(kTrue);
        }
        alerts_.answers.assign(c.answers.begin(), c.answers.end());
        chooser_.answers.assign(c.files.begin(), c.files.end());

        EXPECT_EQ(QLPanelUtils::SaveDocument(), c.result ? kTrue : kFalse);
        EXPECT_EQ(ModalAlerts(), std::vector<std::string>(c.prompts, kSavePrompt));
        EXPECT_EQ(chooser_.asked, c.choosers);
        // savedAfter holds only when the document is both saved and no longer modified.
        EXPECT_EQ(!IsModified(doc) && InterfacePtr<IDocument>(doc, UseDefaultIID())->IsSaved(), c.savedAfter);
        // Closed without UI, so the next case's new document is the front one.
        Documents().Close(doc, kSuppressUI, false);
    }
    // The "untitled, file chosen" case wrote the chosen file.
    EXPECT_TRUE(std::filesystem::exists(chosen));

    // The question: Yes (the default) and No, with the question icon.
    NewDocument("Last.indd");
    alerts_.shown.clear();
    alerts_.answers = {"No"};
    QLPanelUtils::SaveDocument();
    ASSERT_EQ(alerts_.shown.size(), 1u);
    const AlertRequest& prompt = alerts_.shown[0];
    EXPECT_EQ(prompt.buttons[0].GetUTF8String(), "Yes");
    EXPECT_EQ(prompt.buttons[1].GetUTF8String(), "No");
    EXPECT_TRUE(prompt.buttons[2].IsEmpty());
    // The default button is counted from 1, so 1 is "Yes".
    EXPECT_EQ(prompt.defaultButton, 1);
    EXPECT_EQ(prompt.iconID, 4);
}

TEST_F(PanelUtilsTest, AFailedSaveOpensNoSendDialog) {
    const UIDRef doc = NewDocument("Doc.indd");
    alerts_.answers = {"Yes"};
    // The chosen path lies in a folder that does not exist, so the save after "Yes" fails.
    chooser_.answers = {(Temp() / "no-such-folder" / "Doc.indd").string()};
    Select(101);
    QLPanelUtils::HandleUploadButton();
    EXPECT_TRUE(DialogTitles().empty());
    // The failed save leaves the document either still modified or never saved.
    EXPECT_TRUE(IsModified(doc) || !InterfacePtr<IDocument>(doc, UseDefaultIID())->IsSaved());
}

TEST_F(PanelUtilsTest, UploadButtonChoosesTheDialogThatStartsASend) {
    // A project and a saved document: the send dialog, without a question.
    const UIDRef doc = NewDocument("Book.indd");
    SaveTo(doc, "Book.indd");
    Select(101);
    // Pressing the widget goes through the panel the way a user click does.
    ASSERT_TRUE(UIDriver::PressPanelWidget(kQLUIPanelWidgetID, kQLUIUploadButtonWidgetID).ok);
    EXPECT_EQ(DialogTitles(), std::vector<std::string>{"Send to Quillon"});
    EXPECT_TRUE(ModalAlerts().empty());
    CloseAllDialogs();

    // A group, creation allowed: the front document's link decides.
    Select(11, false);
    QLPanelUtils::HandleUploadButton();
    EXPECT_EQ(DialogTitles(), std::vector<std::string>{"New Quillon Project"});  // not linked
    CloseAllDialogs();
    // A link to a project the tree does not list counts as no link.
    LinkDocument(doc, 4711);  // a project the tree does not list
    QLPanelUtils::HandleUploadButton();
    EXPECT_EQ(DialogTitles(), std::vector<std::string>{"New Quillon Project"});
    CloseAllDialogs();
    // Project 102 is in the tree, so the linked-project dialog opens instead.
    LinkDocument(doc, 102);
    QLPanelUtils::HandleUploadButton();
    EXPECT_EQ(DialogTitles(), std::vector<std::string>{"Quillon Project"});
    CloseAllDialogs();

    // Without a document nothing opens.
    Documents().Close(doc, kSuppressUI, false);
    Select(11, false);
    QLPanelUtils::HandleUploadButton();
    EXPECT_TRUE(DialogTitles().empty());

    // Without permission to create projects: the message, no dialog.
    std::string xml = SampleProjects();
    const std::string allowed = "create_projects=\"1\"";
    ASSERT_NE(xml.find(allowed), std::string::npos);
    xml.replace(xml.find(allowed), allowed.size(), "create_projects=\"0\"");
    // The panel is neither reopened nor rebuilt before the button is handled.
    WriteProjects(xml);
    NewDocument("Other.indd");
    Select(11, false);
    alerts_.shown.clear();
    QLPanelUtils::HandleUploadButton();
    EXPECT_TRUE(DialogTitles().empty());
    // AlertLines puts a severity prefix before each message.
    EXPECT_EQ(AlertLines(), std::vector<std::string>{std::string("information: ") + kNotAllowed});

    // Nothing selected: nothing happens.
    Controller()->DeselectAll(kTrue);
    alerts_.shown.clear();
    QLPanelUtils::HandleUploadButton();
    EXPECT_TRUE(DialogTitles().empty());
    EXPECT_TRUE(alerts_.shown.empty());
}

TEST_F(PanelUtilsTest, DialogsOpenMovableModalAndCancel) {
    QLPanelUtils::ShowNewProjectDialog();
    const auto dialogs = UIDriver::ListDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].type, IDialog::kMovableModal);
    EXPECT_TRUE(UIDriver::PressDialogCancel().ok);
    EXPECT_TRUE(DialogTitles().empty());
}

TEST_F(PanelUtilsTest, TheLinkedProjectsNameNeedsTheTreeToListIt) {
    const UIDRef doc = NewDocument("Book.indd");
    InterfacePtr<IDocument> document(doc, UseDefaultIID());
    // An unlinked document and a null document both give an empty name.
    EXPECT_EQ(QLPanelUtils::GetProjectNameFromDocument(document).GetUTF8String(), "");
    EXPECT_EQ(QLPanelUtils::GetProjectNameFromDocument(nullptr).GetUTF8String(), "");
    LinkDocument(doc, 211);
    // Project 211 is in the tree; its name comes back with the non-ASCII "é" intact.
    EXPECT_EQ(QLPanelUtils::GetProjectNameFromDocument(document).GetUTF8String(), "Café menu");
    // A group's server id names no project, so the name is empty.
    LinkDocument(doc, 20);  // a group's server id
    EXPECT_EQ(QLPanelUtils::GetProjectNameFromDocument(document).GetUTF8String(), "");
}

}  // namespace
