// What OK does: the send to the Quillon server, a folder, an InDesign Server
// hot folder and an FTP server, against real servers and folders; the
// document data, the sent-document list and the activity entries it writes;
// and every failure the user is told of.
#include <fstream>
#include <functional>
#include <regex>

#include "host/app/UIDriver.h"
#include "host/sdk/IControlView.h"
#include "host/sdk/IDialog.h"
#include "host/sdk/IDialogMgr.h"
#include "host/sdk/IDocument.h"
#include "host/sdk/IDropDownListController.h"
#include "host/sdk/IPanelControlData.h"
#include "host/sdk/IStringListControlData.h"
#include "host/sdk/UIServices.h"
#include "quillonui/activity/QLActiveMapper.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/common/QLUIID.h"
#include "store/api/IQLDocumentData.h"
#include "store/api/IQLDocumentPathList.h"
#include "tests/support/QlServerInstance.h"
#include "tests/send/SendTest.h"
#include "tests/support/FtpServer.h"
#include "tests/support/WorkerTestHooks.h"
#include "tests/support/TextFiles.h"

namespace fs = std::filesystem;

namespace {

using qltest::Lines;

class SendPipelineTest : public SendTest {
protected:
    // The target, the cached projects document with this template, project
    // 101 (pages 1-4 and 9-10) selected and a saved document in front.
    UIDRef Prepare(const char* target, const std::string& templateText = "", const std::string& document = "Flyer.indd",
                   int32 pages = 4) {
        // The target is set first, then the projects document and project 101, then a fresh saved
        // document; the activity log is cleared so later checks see only the send under test.
        Settings()->SetSendTo(PMString(target));
        UseProjects(templateText);
        SelectProject(101);
        const UIDRef doc = NewDocument(document, pages);
        QLActiveMapper::QLActiveMapperFactory()->ClearMonitorLog(doc);
        return doc;
    }
    void ChooseRange(const std::string& range) {
        // An ASSERT inside these helpers returns only from the helper: the failure is recorded,
        // but the calling test goes on.
        ASSERT_TRUE(UIDriver::SetDialogText("rangebox", PMString(range)).ok);
    }
    void ChooseStatus(const std::string& status) {
        ASSERT_TRUE(UIDriver::ChooseDialogItem("status", PMString(status)).ok);
    }
    // Opens the dialog, lets `fill` work it and presses OK, which must close it.
    void Send(const std::function<void()>& fill = {}) {
        // fill runs while the dialog is open, before OK, so it can change fields or settings that
        // the send then reads.
        OpenSendDialog();
        if (fill) fill();
        // PressOK returns false when the dialog stays open, which means it rejected a field.
        ASSERT_TRUE(PressOK()) << "the dialog refused its fields";
    }
    static std::vector<std::string> Entries(const UIDRef& doc) {
        std::vector<std::string> entries;
        for (const auto& e : QLActiveMapper::QLActiveMapperFactory()->GetEntries(doc)) entries.push_back(e.GetUTF8String());
        return entries;
    }
    // The send entry alone, or with the PDF entry of this preset before it.
    static void ExpectEntries(const UIDRef& doc, const std::string& method, const char* preset) {
        const auto entries = Entries(doc);
        // A null preset means one entry is expected; otherwise two, with the PDF entry first.
        ASSERT_EQ(entries.size(), preset ? 2u : 1u);
        if (preset) {
            std::smatch m;
            // Group 1 is the duration as hh:mm:ss, group 2 the preset name, and group 3 a
            // timestamp of eight digits and a time.
            const std::regex pdf(
                R"re(<pdf_generation_at duration="(\d\d:\d\d:\d\d)" preset="(.*)">(\d{8} \d\d:\d\d:\d\d)</pdf_generation_at>)re");
            ASSERT_TRUE(std::regex_match(entries[0], m, pdf)) << entries[0];
            EXPECT_EQ(m[2].str(), preset);
        }
        // The send entry is last and carries the method number; the tests here pass "1" for the
        // "Quillon" target, "2" for "Folder" and "4" for "FTP Server".
        const std::regex send("<send_to_quillon_at method=\"" + method +
                              R"re(">\d{8} \d\d:\d\d:\d\d</send_to_quillon_at>)re");
        EXPECT_TRUE(std::regex_match(entries.back(), send)) << entries.back();
    }
    InterfacePtr<IQLDocumentData> DocumentData(const UIDRef& doc) const {
        return InterfacePtr<IQLDocumentData>(doc, UseDefaultIID());
    }
    std::vector<QLDocumentPathEntry> SentDocuments() const {
        // The sent-document list is read from the workspace, so it can still be checked after the
        // document has closed.
        InterfacePtr<IQLDocumentPathList> list(host_->GetWorkspaceRef(), UseDefaultIID());
        std::vector<QLDocumentPathEntry> entries;
        for (const auto& e : list->GetPaths()) entries.push_back(e);
        return entries;
    }
};

TEST_F(SendPipelineTest, QuillonTargetUploadsThePdfWithProjectStatusAndPages) {
    qltest::QlServerInstance server;
    // This is a real server process, and ASSERT stops the test if it does not start.
    ASSERT_TRUE(server.Start());
    const UIDRef doc = Prepare("Quillon", "", "Brochure.indd", 12);
    // The server URL is set after Prepare and before the dialog opens, so the send reads the
    // running server's address.
    Settings()->SetServerURL(PMString(server.Url("")));
    Send([&] {
        ChooseStatus("Approved");
        ChooseRange("2-3");
    });
    // The upload runs on a worker, so its error flag, the alerts and the hand-off globals are read
    // only after it ends.
    WaitForUpload();
    EXPECT_FALSE(g_UploadError.load());
    EXPECT_TRUE(AlertKeys().empty());

    // Named after the document, whatever the file name field shows; deleted
    // from the plug-in folder once uploaded.
    EXPECT_TRUE(fs::exists(server.Data() / "uploads" / "101" / "Brochure.pdf"));
    // The local PDF is removed after the upload, but g_PdfFile still holds its path.
    EXPECT_FALSE(fs::exists(PluginFolder() / "Brochure.pdf"));
    EXPECT_EQ(g_PdfFile, (PluginFolder() / "Brochure.pdf").string());
    bool recorded = false;
    // A state line that starts with project 101, status 3 and range 2-3 and names the user shows
    // the upload arrived with these values; rfind at position 0 tests the prefix.
    for (const auto& line : Lines(qltest::ReadText(server.Data() / "state.txt")))
        if (line.rfind("upload 101 3 2-3 ", 0) == 0 && line.find(" designer ") != std::string::npos) recorded = true;
    EXPECT_TRUE(recorded) << qltest::ReadText(server.Data() / "state.txt");
    // Items 2, 3 and 4 are the project, the status code of Approved and the range; the other items
    // are compared as the send fills them.
    EXPECT_EQ(g_QLDetailsVector, (std::vector<std::string>{"designer", "proof123", "101", "3", "2-3", ":8080", ":"}));
    EXPECT_EQ(g_SendToOption, "Quillon");
    EXPECT_EQ(g_UrlInfo, server.Url(""));

    // The link is recorded in the document (and saved with it) and in the
    // list of sent documents.
    auto data = DocumentData(doc);
    EXPECT_EQ(data->GetProjectID(), 101);
    EXPECT_EQ(data->GetStatusID(), 3);
    EXPECT_EQ(data->GetDocumentName().GetUTF8String(), "Brochure.indd");
    InterfacePtr<IDocument> document(doc, UseDefaultIID());
    // The document is not modified after the send because its data was saved into the file, which
    // the next check finds in the file's text.
    EXPECT_FALSE(document->IsModified());
    EXPECT_NE(qltest::ReadText(Temp() / "Brochure.indd").find("ProjectID=101"), std::string::npos);
    // One entry is expected: the saved document's path with project 101.
    EXPECT_EQ(SentDocuments(), (std::vector<QLDocumentPathEntry>{{PMString((Temp() / "Brochure.indd").string()), 101}}));
    ExpectEntries(doc, "1", "[High Quality Print]");
}

struct FolderCase {
    const char* templateText;
    const char* file;
};

// Lets gtest print a case by its file name in failure output.
void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.file; }

class FolderTest : public SendPipelineTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(FolderTest, FolderTargetWritesThePdfUnderTheFileName) {
    const FolderCase& c = GetParam();
    fs::create_directories(Temp() / "out");
    const UIDRef doc = Prepare("Folder", c.templateText);
    Settings()->SetFolderPath(PMString((Temp() / "out").string()));
    Settings()->SetDefaultPreset(PMString("[Smallest File Size]"));
    Send();
    EXPECT_TRUE(AlertKeys().empty());
    std::vector<std::string> files;
    // Only the one expected file may be in the folder.
    for (const auto& entry : fs::directory_iterator(Temp() / "out")) files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{c.file});
    // The file must begin with the PDF header "%PDF-".
    EXPECT_EQ(qltest::ReadText(Temp() / "out" / c.file).rfind("%PDF-", 0), 0u);
    EXPECT_EQ(DocumentData(doc)->GetProjectID(), 101);
    ExpectEntries(doc, "2", "[Smallest File Size]");
}

// A lowercase ".pdf" in the template is kept as is, while an uppercase ".PDF" is not taken as the
// extension, so ".pdf" is added. Project 101's code P17 fills $project_code$, and the blank and
// "#" survive in the file name.
INSTANTIATE_TEST_SUITE_P(PdfExtension, FolderTest,
                         ::testing::Values(FolderCase{"$report.pdf$", "report.pdf"},
                                           FolderCase{"$report.PDF$", "report.PDF.pdf"},
                                           FolderCase{"$project_code$ #1$", "P17 #1.pdf"}));

TEST_F(SendPipelineTest, InDesignServerTargetWritesAJobTicketAndClosesTheDocument) {
    fs::create_directories(Temp() / "hot");
    Settings()->SetSendTo(PMString("InDesign Server"));
    Settings()->SetIDServerPath(PMString((Temp() / "hot").string()));
    UseProjects("$project_code$_$file_name$");
    SelectProject(101);
    // A saved twelve-page document whose section gives the pages the prefix "A", so the range can
    // use names like A2.
    NewDocument("Café Menü.indd", 12, true, {PageSection{1, PMString("A"), PageNumberStyle::kArabic, 1}});
    Send([&] {
        ChooseStatus("Approved");
        // A span and a single page; the ticket lists them one by one, with A2-A3 becoming A2,A3.
        ChooseRange("A2-A3,A9");
    });
    EXPECT_TRUE(AlertKeys().empty());

    // The ticket is named after the document; it names the file name field's
    // text as the document.
    const std::string ticket = qltest::ReadText(Temp() / "hot" / "Café Menü.xml");
    // The ticket must open with an XML declaration for UTF-8, which is the encoding the accented
    // names are checked in.
    EXPECT_EQ(ticket.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"", 0), 0u) << ticket;
    const std::string path = (Temp() / "Café Menü.indd").string();
    // The name attribute holds the template result P17_Café Menü.indd, while the ticket file and
    // the path use the document's own name.
    EXPECT_NE(ticket.find("<reduriractivate type=\"indesign\" name=\"P17_Café Menü.indd\" path=\"" + path +
                          "\" projectcode=\"P17\" statusid=\"3\" newitemcode=\"A2,A3,A9\"/>"),
              std::string::npos)
        << ticket;
    // The document is closed; its data was saved with it first.
    EXPECT_EQ(host_->GetDocumentManager().GetDocCount(), 0);
    // The status was written into the saved file before the document closed.
    EXPECT_NE(qltest::ReadText(Temp() / "Café Menü.indd").find("StatusID=3"), std::string::npos);
    EXPECT_EQ(SentDocuments().size(), 1u);
}

struct FtpCase {
    const char* folder;
    const char* templateText;
    const char* urlPath;  // after "ftp://127.0.0.1:PORT"
    const char* stored;   // below the server's root
};

// The folder "/upload" gives a doubled slash in the URL yet stores below the root at upload/.
// Blanks, "#" and "%" are encoded in the URL but kept as is in the stored names.
const FtpCase kFtpCases[] = {
    {"", "$P17_Flyer-final$", "/P17_Flyer-final.pdf", "P17_Flyer-final.pdf"},
    {"/", "$P17_Flyer-final$", "/P17_Flyer-final.pdf", "P17_Flyer-final.pdf"},
    {"upload", "$P17_Flyer-final$", "/upload/P17_Flyer-final.pdf", "upload/P17_Flyer-final.pdf"},
    {"/upload", "$P17_Flyer-final$", "//upload/P17_Flyer-final.pdf", "upload/P17_Flyer-final.pdf"},
    {"jobs/spring 25", "$proof #2 final$", "/jobs/spring%2025/proof%20%232%20final.pdf", "jobs/spring 25/proof #2 final.pdf"},
    {"a%b", "$50% off$", "/a%25b/50%25%20off.pdf", "a%b/50% off.pdf"},
};

void PrintTo(const FtpCase& c, std::ostream* os) { *os << c.urlPath; }

class FtpTest : public SendPipelineTest, public ::testing::WithParamInterface<FtpCase> {};

TEST_P(FtpTest, FtpTargetUploadsToTheComposedUrl) {
    const FtpCase& c = GetParam();
    // A local FTP server with one user. The folders are made before Start, so uploads into them
    // find them.
    qltest::FtpServer server({"--user", "designer:s3cret:elradfmwMT"});
    for (const char* folder : {"upload", "jobs/spring 25", "a%b"}) fs::create_directories(server.Root() / folder);
    ASSERT_TRUE(server.Start());
    const std::string& base = server.BaseUrl();  // ftp://127.0.0.1:PORT
    // The port is the text after the last colon of the base URL.
    const int port = std::stoi(base.substr(base.rfind(':') + 1));
    const UIDRef doc = Prepare("FTP Server", c.templateText);
    Settings()->SetFTPHost(PMString("127.0.0.1"));
    Settings()->SetFTPPort(port);
    Settings()->SetFTPFolder(PMString(c.folder));
    Settings()->SetFTPAuthentication(kTrue);
    Settings()->SetFTPUserName(PMString("designer"));
    Settings()->SetFTPPassword(PMString("s3cret"));
    Send();
    WaitForUpload();
    // The upload error must read zero after the worker ends.
    EXPECT_EQ(g_FTPUploadError.load(), 0);
    EXPECT_TRUE(AlertKeys().empty());

    const std::string url = base + c.urlPath;
    EXPECT_EQ(g_UrlInfo, url);
    // There are four hand-off items: the URL, the local PDF path, the user name and the password.
    ASSERT_EQ(g_FTPDetailsVector.size(), 4u);
    EXPECT_EQ(g_FTPDetailsVector[0], url);
    EXPECT_EQ(g_FTPDetailsVector[2], "designer");
    EXPECT_EQ(g_FTPDetailsVector[3], "s3cret");
    EXPECT_TRUE(fs::exists(server.Root() / c.stored));
    // The local PDF (named by the file name field) is gone once uploaded.
    EXPECT_FALSE(fs::exists(g_FTPDetailsVector[1]));
    // The local PDF was written in the plug-in folder.
    EXPECT_EQ(fs::path(g_FTPDetailsVector[1]).parent_path(), PluginFolder());
    ExpectEntries(doc, "4", "[High Quality Print]");
}

INSTANTIATE_TEST_SUITE_P(Urls, FtpTest, ::testing::ValuesIn(kFtpCases));

// The failure table: each case sets up one failure and names the alerts
// shown, in order.
struct FailureCase {
    const char* what;
    const char* target;
    std::function<void(SendPipelineTest&)> prepare;
    std::vector<std::string> alerts;
    bool information;  // the last alert is an information alert (else a warning)
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.what; }

// Republishes the fixture's protected helpers so the table's free functions can use them. Their
// static_cast holds because each prepare is called on a FailureTest.
class FailureTest : public SendPipelineTest, public ::testing::WithParamInterface<FailureCase> {
public:
    using SendPipelineTest::ChooseRange;
    using SendPipelineTest::Settings;
    using SendPipelineTest::Temp;
    using SendPipelineTest::PluginFolder;
};

// A range that names no page number passes the check before sending, so the PDF export itself is
// what fails.
void Unreadable(SendPipelineTest& t) { static_cast<FailureTest&>(t).ChooseRange("no such page"); }

const FailureCase kFailures[] = {
    {"Quillon without a user name", "Quillon",
     [](SendPipelineTest& t) { static_cast<FailureTest&>(t).Settings()->SetUserName(PMString("")); },
     {"0x6c2d1kQLUIServerDetailsError"}, false},
    {"Quillon PDF not produced, an old PDF of that name in the plug-in folder", "Quillon",
     [](SendPipelineTest& t) {
         // An old PDF of that name sits in the plug-in folder. The send must still report the
         // failed export and record no send.
         std::ofstream(static_cast<FailureTest&>(t).PluginFolder() / "Flyer.pdf") << "%PDF- an earlier send";
         Unreadable(t);
     },
     {"0x6c2d1kQLUISendToQuillonError"}, false},
    {"Quillon worker not started", "Quillon", [](SendPipelineTest&) { qluploadworker_test::RefuseNextStarts(1); },
     {"0x6c2d1kQLUIPDFUploadError"}, true},
    {"folder missing", "Folder",
     [](SendPipelineTest& t) {
         static_cast<FailureTest&>(t).Settings()->SetFolderPath(
             PMString((static_cast<FailureTest&>(t).Temp() / "missing").string()));
     },
     {"0x6c2d1kQLUIFolderPathError", "0x6c2d1kQLUISendToFolderError"}, false},
    {"folder export fails", "Folder", Unreadable, {"0x6c2d1kQLUISendToFolderError"}, false},
    {"InDesign Server hot folder missing", "InDesign Server",
     [](SendPipelineTest& t) {
         static_cast<FailureTest&>(t).Settings()->SetIDServerPath(
             PMString((static_cast<FailureTest&>(t).Temp() / "missing").string()));
     },
     {"0x6c2d1kQLUIFolderPathError", "0x6c2d1kQLUISendToIDServerError"}, false},
    {"InDesign Server ticket not written", "InDesign Server",
     [](SendPipelineTest& t) {
         // The hot folder is a file: the ticket cannot be made inside it.
         const auto file = static_cast<FailureTest&>(t).Temp() / "not-a-folder";
         std::ofstream(file) << "x";
         static_cast<FailureTest&>(t).Settings()->SetIDServerPath(PMString(file.string()));
     },
     {"0x6c2d1kQLUISendToIDServerError"}, false},
    {"FTP without a host", "FTP Server",
     [](SendPipelineTest& t) { static_cast<FailureTest&>(t).Settings()->SetFTPHost(PMString("")); },
     {"0x6c2d1kQLUIServerDetailsError"}, false},
    {"FTP PDF not produced", "FTP Server", Unreadable, {"0x6c2d1kQLUISendToFTPError"}, false},
    {"FTP worker not started", "FTP Server", [](SendPipelineTest&) { qluploadworker_test::RefuseNextStarts(1); },
     {"0x6c2d1kQLUIPDFFTPUploadError"}, true},
};

TEST_P(FailureTest, ShowsTheFailureAndSendsNothing) {
    const FailureCase& c = GetParam();
    SCOPED_TRACE(c.what);
    fs::create_directories(Temp() / "out");
    const UIDRef doc = Prepare(c.target);
    // The folder and the hot folder both point at out, so the empty-folder check below covers
    // every target. The FTP host and port are filled so each FTP case fails only in the way its
    // prepare sets up.
    Settings()->SetFolderPath(PMString((Temp() / "out").string()));
    Settings()->SetIDServerPath(PMString((Temp() / "out").string()));
    Settings()->SetFTPHost(PMString("127.0.0.1"));
    Settings()->SetFTPPort(9);
    // prepare runs with the dialog open, just before OK.
    Send([&] { c.prepare(*this); });
    // Waits in case a worker was started.
    WaitForUpload();

    // Checked first, so the back() call below is on a list that is not empty.
    ASSERT_FALSE(alerts_.shown.empty());
    const auto keys = AlertKeys();
    ASSERT_GE(keys.size(), c.alerts.size());
    // (An unwritable ticket may also show the writer's own message first.)
    EXPECT_EQ(std::vector<std::string>(keys.end() - static_cast<std::ptrdiff_t>(c.alerts.size()), keys.end()), c.alerts);
    EXPECT_EQ(alerts_.shown.back().kind, c.information ? CAlert::kInformation : CAlert::kWarning);
    // No send entry; nothing in the folder.
    for (const auto& entry : Entries(doc)) EXPECT_EQ(entry.find("send_to_quillon_at"), std::string::npos) << entry;
    EXPECT_TRUE(fs::is_empty(Temp() / "out"));
    if (c.information) {
        // A worker that could not start leaves the PDF and the document data.
        EXPECT_EQ(DocumentData(doc)->GetProjectID(), 101);
        EXPECT_TRUE(fs::exists(g_PdfFile));
    }
}

INSTANTIATE_TEST_SUITE_P(Failures, FailureTest, ::testing::ValuesIn(kFailures));

TEST_F(SendPipelineTest, InDesignServerRefusesAnUnsavedDocument) {
    fs::create_directories(Temp() / "hot");
    Settings()->SetSendTo(PMString("InDesign Server"));
    Settings()->SetIDServerPath(PMString((Temp() / "hot").string()));
    UseProjects();
    SelectProject(101);
    // The third argument is false, so the document is not saved.
    NewDocument("Untitled.indd", 4, false);
    Send();
    // The not-saved alert comes before the target's send error.
    EXPECT_EQ(AlertKeys(), (std::vector<std::string>{"0x6c2d1kQLUIDocNotSavedError", "0x6c2d1kQLUISendToIDServerError"}));
    EXPECT_TRUE(fs::is_empty(Temp() / "hot"));
    // The document stays open, unlike after a successful send to this target.
    EXPECT_EQ(host_->GetDocumentManager().GetDocCount(), 1);
}

TEST_F(SendPipelineTest, AnUnknownPresetFallsBackButIsNamedInTheEntry) {
    fs::create_directories(Temp() / "out");
    const UIDRef doc = Prepare("Folder", "$custom$");
    Settings()->SetFolderPath(PMString((Temp() / "out").string()));
    Send([&] {
        // A preset the host does not have, as a stale list could show it.
        InterfacePtr<IDialogMgr> dialogs(UIServices::QueryDialogMgr());
        // The send dialog is the most recently opened one.
        InterfacePtr<IDialog> dialog(dialogs->QueryNthOpenDialog(dialogs->GetOpenDialogCount() - 1));
        InterfacePtr<IPanelControlData> widgets(dialog, UseDefaultIID());
        IControlView* preset = widgets->FindWidget(kQLUIDlgPresetDropDownWidgetID, IPanelControlData::kSearchAllDepth);
        InterfacePtr<IStringListControlData> list(preset, UseDefaultIID());
        InterfacePtr<IDropDownListController> selection(preset, UseDefaultIID());
        // Appends a name the host has no preset for and selects it.
        list->AddString(PMString("Gone Preset"));
        selection->Select(list->Length() - 1);
    });
    // The PDF is still written under the template name, using a preset the host has, while the
    // entry names the chosen preset.
    EXPECT_TRUE(fs::exists(Temp() / "out" / "custom.pdf"));
    ExpectEntries(doc, "2", "Gone Preset");
}

TEST_F(SendPipelineTest, StatusIdOfTheFirstCodeWithTheChosenName) {
    // Nothing listens at the server address: the upload fails afterwards.
    // Codes 2 and 5 share the name; "25" would name another status.
    const UIDRef doc = Prepare("Quillon");
    // Choosing the name must send code 2, the first of the codes named First Proof.
    Send([&] { ChooseStatus("First Proof"); });
    WaitForUpload();
    EXPECT_EQ(g_StatusID.GetUTF8String(), "2");
    // With no range chosen, the page text sent is "1-4".
    EXPECT_EQ(g_PageNumber.GetUTF8String(), "1-4");
    // The document keeps the project's own status of that name.
    EXPECT_EQ(DocumentData(doc)->GetStatusID(), 2);
    // The upload fails on purpose; resetting the global error flag keeps it from reaching later
    // tests.
    g_UploadError = false;
}

// Project 104 lists codes 2 and 5, both named First Proof: the code shown
// selected in the dialog, by default (the last of the name) or chosen, is
// the one in the file name, the upload, the job ticket and the document data.
TEST_F(SendPipelineTest, TheStatusCodeShownSelectedIsTheOneSentEverywhere) {
    // The default status is matched by name whatever its case, and for a shared name the last code
    // (5) is preselected. Picking drop-down item 0 sends 2, and item 2 sends 5.
    const struct {
        const char* what;
        const char* defaultStatus;
        int chosenItem;  // the drop-down item the user picks, -1 for none
        int32 code;
    } cases[] = {
        {"preselected: the last of the name", "first proof", -1, 5},
        {"the first of the name chosen", "first proof", 0, 2},
        {"the last of the name chosen", "Approved", 2, 5},
    };
    const fs::path out = Temp() / "out";
    fs::create_directories(out);
    const fs::path hot = Temp() / "hot";
    fs::create_directories(hot);
    // Numbers each case's document, so its PDF and ticket carry a distinct name.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Settings()->SetDefaultStatus(PMString(c.defaultStatus));
        // An ASSERT in this lambda returns only from the lambda.
        const auto choose = [&] {
            if (c.chosenItem >= 0) {
                ASSERT_TRUE(UIDriver::ChooseDialogItem("status", c.chosenItem).ok);
            }
        };
        const std::string id = std::to_string(c.code);
        const std::string name = "Twins" + std::to_string(++n);

        // Folder: the file name.
        Settings()->SetSendTo(PMString("Folder"));
        Settings()->SetFolderPath(PMString(out.string()));
        // The template holds the file name, status id and status name, so the PDF name shows the
        // code that was chosen.
        UseProjects("$file_name$_$status_id$_$status_name$");
        SelectProject(104);
        UIDRef doc = NewDocument(name + ".indd", 2);
        Send(choose);
        EXPECT_TRUE(fs::exists(out / (name + "_" + id + "_First Proof.pdf"))) << id;
        EXPECT_EQ(DocumentData(doc)->GetStatusID(), c.code);

        // Quillon: the upload's status (nothing listens: the upload fails).
        Settings()->SetSendTo(PMString("Quillon"));
        // The same document is sent again, since it stays open after the folder send.
        Send(choose);
        WaitForUpload();
        EXPECT_EQ(g_StatusID.GetUTF8String(), id);
        EXPECT_EQ(g_QLDetailsVector.at(3), id);
        EXPECT_EQ(DocumentData(doc)->GetStatusID(), c.code);
        g_UploadError = false;

        // InDesign Server: the job ticket (the document closes with the send).
        Settings()->SetSendTo(PMString("InDesign Server"));
        Settings()->SetIDServerPath(PMString(hot.string()));
        // This send closes the document, so the next case starts with a new one. The hot folder
        // keeps earlier tickets, hence the search by name.
        Send(choose);
        bool found = false;
        for (const auto& file : fs::directory_iterator(hot)) {
            const std::string ticket = qltest::ReadText(file.path());
            if (ticket.find(name) == std::string::npos) continue;
            found = true;
            EXPECT_NE(ticket.find("statusid=\"" + id + "\""), std::string::npos) << ticket;
        }
        EXPECT_TRUE(found);
    }
}

TEST_F(SendPipelineTest, AHiddenStatusRowStillSendsThePreselectedStatus) {
    // With the status row hidden, the default "approved" still matches by name, and code 3 is
    // sent.
    Settings()->SetShowStatusOnSend(kFalse);
    Settings()->SetDefaultStatus(PMString("approved"));
    const UIDRef doc = Prepare("Quillon");
    Send();
    WaitForUpload();
    EXPECT_EQ(g_StatusID.GetUTF8String(), "3");
    EXPECT_EQ(DocumentData(doc)->GetStatusID(), 3);
    g_UploadError = false;
}

TEST_F(SendPipelineTest, WithoutAProjectTheSendGoesOnUnlinked) {
    const UIDRef doc = Prepare("Quillon");
    // -1 selects no project.
    SelectProject(-1);
    Send();
    WaitForUpload();
    // With no project, the upload and its hand-off items carry empty project text and the document
    // data keeps -1. Nothing is added to the sent list, yet both entries are written.
    EXPECT_EQ(g_ProjectID.GetUTF8String(), "");
    ASSERT_EQ(g_QLDetailsVector.size(), 7u);
    EXPECT_EQ(g_QLDetailsVector[2], "");
    EXPECT_EQ(DocumentData(doc)->GetProjectID(), -1);
    EXPECT_TRUE(SentDocuments().empty());
    ExpectEntries(doc, "1", "[High Quality Print]");
    g_UploadError = false;
}

TEST_F(SendPipelineTest, ASendWhileAnUploadRunsTouchesNoHandOffValue) {
    const UIDRef doc = Prepare("Quillon");
    g_UrlInfo = "http://running.example/";
    g_PdfFile = "/running.pdf";
    // Marks a worker as running, so the send must be refused with the upload alert.
    g_sendToAllowed = false;  // as while a worker runs
    Send();
    // Restored right after Send and before any check, so later tests see sends allowed whatever
    // the checks find.
    g_sendToAllowed = true;
    EXPECT_EQ(AlertKeys(), std::vector<std::string>{"0x6c2d1kQLUIPDFUploadError"});
    // The running upload's hand-off values must stay as they were, with no PDF made and no entry
    // written.
    EXPECT_EQ(g_UrlInfo, "http://running.example/");
    EXPECT_EQ(g_PdfFile, "/running.pdf");
    EXPECT_FALSE(fs::exists(PluginFolder() / "Flyer.pdf"));
    EXPECT_TRUE(Entries(doc).empty());
}

}  // namespace
