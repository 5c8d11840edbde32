// The file name the send dialog composes from the server's template: at
// set-up, and again as the user types, chooses a status or the pages.
#include <filesystem>

#include "host/app/UIDriver.h"
#include "tests/send/SendTest.h"
#include "tests/support/TextFiles.h"

namespace {

class FileNameTest : public SendTest {
protected:
    // Opens the dialog for a folder target with this template, this front
    // document (not saved) and this project selected (-1: none).
    void Open(const std::string& templateText, const std::string& document, int32 project, int32 pages = 12) {
        Settings()->SetSendTo(PMString("Folder"));
        UseProjects(templateText);
        SelectProject(project);
        NewDocument(document, pages, false);
        OpenSendDialog();
    }
    // Because of the ASSERT, a failed keystroke stops only this helper; the calling test goes on
    // and reports the failure.
    void Type(const std::string& role, const std::string& keys) {
        const UIStatus s = UIDriver::TypeDialogText(role, keys);
        ASSERT_TRUE(s.ok) << s.message;
    }
};

struct TemplateCase {
    const char* what;
    const char* templateText;  // "" : the projects document has none
    const char* document;
    int32 project;
    const char* name;
    // userTextShown says whether the user-text field is visible; among these cases only the
    // default template shows it.
    bool userTextShown;
};

const TemplateCase kTemplateCases[] = {
    {"default template", "", "Flyer.indd", 101, "P17_Flyer-user_input", true},
    {"text after the last $ is not used", "$project_code$_final", "Flyer.indd", 101, "P17", false},
    {"a leading text is a segment of its own", "Proof-$project_name$", "Flyer.indd", 101, "Proof-Spring", false},
    {"placeholders compare with letter case", "$Project_Code$", "Flyer.indd", 101, "Project_Code", false},
    {"an unknown name stands for itself", "$client$", "Flyer.indd", 101, "client", false},
    {"empty segments give nothing", "$$a$$b$c", "Flyer.indd", 101, "ab", false},
    {"no $ at all composes nothing", "Proof", "Flyer.indd", 101, "", false},
    {"cut before the first .indd", "$file_name$", "a.indd copy.indd", 101, "a", false},
    {".indd compares with letter case", "$file_name$", "Report.INDD", 101, "Report.INDD", false},
    {"the nine characters go", "$file_name$", "Q3*Sales?.indd", 101, "Q3Sales", false},
    {"the nine characters go from literal text too", "$a:b/c\"d?e\\f<g>h|i*j$", "Flyer.indd", 101, "abcdefghij",
     false},
    {"the other placeholders", "$user_name$.$page_number$.$status_id$.$status_name$.$project_group_name$.",
     "Flyer.indd", 101, "designer.1-12.1.Draft.Spring Issue", false},
    {"no project selected", "$project_code$.$project_name$.$project_group_name$.$status_id$.$status_name$."
                            "$file_name$.$user_name$.",
     "Flyer.indd", -1, ".....Flyer.designer", false},
};

void PrintTo(const TemplateCase& c, std::ostream* os) { *os << c.what; }

class TemplateTest : public FileNameTest, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(TemplateTest, ComposesTheNameAtSetUp) {
    const TemplateCase& c = GetParam();
    SCOPED_TRACE(c.what);
    Open(c.templateText, c.document, c.project);
    EXPECT_EQ(Text("filename"), c.name);
    EXPECT_EQ(Widget("usertext").visible, c.userTextShown);
    // Even a template that composes an empty name raises no alert when the dialog is set up; the
    // refusal comes only on OK.
    EXPECT_TRUE(AlertKeys().empty());
}

INSTANTIATE_TEST_SUITE_P(Templates, TemplateTest, ::testing::ValuesIn(kTemplateCases));

TEST_F(FileNameTest, FollowsTheUserTextKeyByKey) {
    Open("", "Flyer.indd", 101);
    // The spaces around " final " do not reach the composed name.
    Type("usertext", " final ");
    EXPECT_EQ(Text("filename"), "P17_Flyer-final");
    // Seven backspaces erase all seven typed characters. Once the user text is empty, the name
    // shows "user_input" again.
    Type("usertext", "\b\b\b\b\b\b\b");
    EXPECT_EQ(Text("usertext"), "");
    EXPECT_EQ(Text("filename"), "P17_Flyer-user_input");
    // The forbidden characters / and * are removed from the user text as it is typed, just as they
    // are removed from the template.
    Type("usertext", "a/b*c");
    EXPECT_EQ(Text("filename"), "P17_Flyer-abc");
}

TEST_F(FileNameTest, FollowsThePagesAndTheStatus) {
    Settings()->SetDefaultStatus(PMString("draft"));
    // The default status "draft" matches "Draft", whose ID is 1, and the fourteen pages give
    // "1-14".
    Open("$page_number$_$status_name$_$status_id$", "Flyer.indd", 101, 14);
    EXPECT_EQ(Text("filename"), "1-14_Draft_1");
    EXPECT_TRUE(Widget("allpages").selected);

    // Typing in the page-range box turns on the range button.
    Type("rangebox", "\b\b\b\b12-14");
    EXPECT_TRUE(Widget("range").selected);
    EXPECT_FALSE(Widget("allpages").selected);
    EXPECT_EQ(Text("filename"), "12-14_Draft_1");

    // Choosing a status rebuilds the name with that status's ID (3) but leaves the range text as
    // typed.
    ASSERT_TRUE(UIDriver::ChooseDialogItem("status", PMString("Approved")).ok);
    EXPECT_EQ(Text("rangebox"), "12-14");
    EXPECT_EQ(Text("filename"), "12-14_Approved_3");

    // Pressing the all-pages button rewrites the range box to the document's full range.
    ASSERT_TRUE(UIDriver::PressDialogWidget("allpages").ok);
    EXPECT_EQ(Text("rangebox"), "1-14");
    EXPECT_EQ(Text("filename"), "1-14_Approved_3");
    EXPECT_TRUE(Widget("allpages").selected);
}

// A template that composes no name is refused at OK for every target that
// writes a file under it: an alert, the file name selected, the dialog open,
// nothing written.
TEST_F(FileNameTest, AnEmptyNameIsRefusedOnOK) {
    // Every target writes to the same folder, so an empty folder after each press shows that no
    // target wrote anything.
    const std::filesystem::path out = Temp() / "out";
    std::filesystem::create_directories(out);
    Settings()->SetFolderPath(PMString(out.string()));
    Settings()->SetIDServerPath(PMString(out.string()));
    Settings()->SetFTPHost(PMString("127.0.0.1"));
    for (const char* target : {"Folder", "FTP Server", "InDesign Server"}) {
        SCOPED_TRACE(target);
        // "Proof" contains no $, so it composes the empty name, as in the table's case.
        UseProjects("Proof");
        SelectProject(101);
        NewDocument(std::string("Flyer ") + target + ".indd", 2, false);
        Settings()->SetSendTo(PMString(target));
        OpenSendDialog();
        ASSERT_EQ(Text("filename"), "");
        // Clearing the alerts here leaves only the alert from this press to compare.
        alerts_.shown.clear();
        EXPECT_FALSE(PressOK());
        EXPECT_TRUE(DialogOpen());
        EXPECT_EQ(Dialog().selectedRole.GetUTF8String(), "filename");
        EXPECT_EQ(AlertKeys(), std::vector<std::string>{"The file name is empty: the project's file name template "
                                                        "composes no name. Nothing was sent."});
        EXPECT_TRUE(std::filesystem::is_empty(out));
        ASSERT_TRUE(UIDriver::PressDialogWidget("cancel").ok);
    }
}

// The bundled sample's template is made of real placeholders.
TEST_F(FileNameTest, TheSampleTemplateComposesAName) {
    const std::string sample = qltest::ReadText(std::string(QL_SAMPLES_DIR) + "/projects.xml");
    const size_t at = sample.find("filename=\"");
    ASSERT_NE(at, std::string::npos);
    // The offset 10 is the length of filename=", so the substring is the attribute's value up to
    // its closing quote.
    const std::string templateText = sample.substr(at + 10, sample.find('"', at + 10) - at - 10);
    Open(templateText, "Flyer.indd", 101);
    EXPECT_EQ(Text("filename"), "Spring_1-12");
}

}  // namespace
