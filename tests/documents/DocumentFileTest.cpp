/*
 * Checks the plain-text layout document file through the document manager: what a save writes and
 * an open reads back, how unknown data blocks survive a rewrite, the file and line each parse
 * error names, what a failed save leaves as it was, the removal of temporary files left by killed
 * saves, kept permissions, and the refusal of another open document's file. SetUp attaches a
 * test-only notes interface to every document and registers it as the data block "test.notes", so
 * the tests control a block's text, and it sends alerts to a recorder; TearDown undoes both.
 * SavingProcess forks a child that stops in the middle of a save so a test can kill it there.
 */
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "host/sdk/AtomicFileWriter.h"
#include "host/sdk/CAlert.h"
#include "host/sdk/DocumentCommands.h"
#include "host/sdk/DocumentDataRegistry.h"
#include "host/sdk/ErrorUtils.h"
#include "host/sdk/ObjectModel.h"
#include "host/sdk/StringTable.h"
#include "tests/documents/DocumentsFixture.h"

namespace doctest {
namespace {

// Data a component keeps on documents and saves through a data block.
class INotes : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID{0x7a001};
    std::string text;
};
class Notes : public CPMUnknown<INotes> {
public:
    explicit Notes(Boss* boss) : CPMUnknown<INotes>(boss) {}
};
constexpr ImplementationID kNotesImpl{0x7a001};

// Stands in for the alert display: records each message and answers with `answer`, 1 unless a test
// changes it.
class AlertRecorder : public IAlertSink {
public:
    int16 ShowAlert(const AlertRequest& r) override {
        messages.push_back(r.message.GetUTF8String());
        return answer;
    }
    std::vector<std::string> messages;
    int16 answer = 1;
};

class DocumentFileTest : public DocumentsTest {
protected:
    void SetUp() override {
        DocumentsTest::SetUp();
        // The factory comes first, then INotes is added to kDocBoss so every document carries
        // notes, then the block is registered; TearDown undoes these in reverse.
        ObjectModel::Instance().RegisterFactory(MakeFactory<Notes>(kNotesImpl, "kNotesImpl"));
        ObjectModel::Instance().AddInterface(kDocBoss, INotes::kDefaultIID, kNotesImpl);
        DocumentDataRegistry::Register(
            "test.notes", INotes::kDefaultIID,
            [](const IPMUnknown& data, std::string& text) {
                text = static_cast<const INotes&>(data).text;
                return !text.empty();
            },
            [](IPMUnknown& data, std::string_view text, std::string& error) {
                if (text == "reject me") {
                    error = "the notes say no";
                    return false;
                }
                static_cast<INotes&>(data).text = std::string(text);
                return true;
            });
        // The previous sink is kept so TearDown can put it back.
        previousAlertSink_ = SetAlertSink(&alerts_);
    }
    void TearDown() override {
        SetAlertSink(previousAlertSink_);
        DocumentDataRegistry::Unregister("test.notes");
        ObjectModel::Instance().RemoveInterface(kDocBoss, INotes::kDefaultIID);
        DocumentsTest::TearDown();
    }
    // Expects the document to have INotes, which SetUp gives every document.
    static void SetNotes(const UIDRef& doc, std::string text) {
        InterfacePtr<INotes> notes(doc, UseDefaultIID());
        notes->text = std::move(text);
    }
    static std::string GetNotes(const UIDRef& doc) {
        InterfacePtr<INotes> notes(doc, UseDefaultIID());
        return notes ? notes->text : "<none>";
    }
    // A folder in which no file can be made, even by root.
    std::string UnwritableFolder() {
        // Root ignores permission bits, so a folder that only allows reading and listing would not
        // stop it; /proc is used for root instead.
        if (::geteuid() == 0) return "/proc";
        const std::string folder = PathOf("locked");
        fs::create_directory(folder);
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        return folder;
    }

    AlertRecorder alerts_;
    IAlertSink* previousAlertSink_ = nullptr;
};

TEST_F(DocumentFileTest, SaveAndOpenKeepEverything) {
    // NewBook gives 12 pages with sections starting at page 1 (prefix "P", lower roman) and page 5
    // (prefix "A", arabic), as the written header shows.
    const UIDRef book = NewBook();
    {
        InterfacePtr<IDocument> doc(book, UseDefaultIID());
        doc->SetFacingPages(kTrue);
    }
    // Text with what the file's own lines look like, blank lines and a final line feed.
    const std::string notes = "|first\n[data other]\n\n#not a comment\nlast\n";
    SetNotes(book, notes);
    const std::string path = PathOf("Book.indd");
    const auto saved = Docs().SaveAs(book, IDFile(path), kSuppressUI);
    ASSERT_TRUE(saved.ok()) << saved.message;
    EXPECT_FALSE(IsModified(book));
    {
        InterfacePtr<IDocument> doc(book, UseDefaultIID());
        EXPECT_EQ(doc->GetFile().GetPath(), path);
        EXPECT_EQ(doc->GetName(), PMString("Book.indd"));
    }
    // rfind at position 0 checks that the file begins with this text; each line of block data
    // starts with "|", so the notes line "|first" is written as "||first".
    EXPECT_EQ(ReadText(path).rfind("QUILLON-LAYOUT 1\nfacing yes\npages 12\nsection 1 \"P\" roman 1\n"
                                   "section 5 \"A\" arabic 1\n[data test.notes]\n|",
                                   0),
              0u);
    ASSERT_TRUE(Docs().Close(book, kSuppressUI).ok());

    const auto opened = Docs().Open(IDFile(path));
    ASSERT_TRUE(opened.ok()) << opened.message;
    // With true the names carry section prefixes, so page 4 is "Piv" and page 12 "A8"; with false
    // page 1 is "i".
    EXPECT_EQ(Names(opened.doc, true)[3], "Piv");
    EXPECT_EQ(Names(opened.doc, true)[11], "A8");
    EXPECT_EQ(Names(opened.doc, false)[0], "i");
    InterfacePtr<IDocument> doc(opened.doc, UseDefaultIID());
    EXPECT_TRUE(doc->GetFacingPages());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetName(), PMString("Book.indd"));
    EXPECT_EQ(GetNotes(opened.doc), notes);
    InterfacePtr<ISectionList> sections(opened.doc, UseDefaultIID());
    EXPECT_EQ(sections->GetSectionCount(), 2);

    // Nothing but the document is left in the folder (no temporary file).
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(DocumentFileTest, UnknownBlocksAreWrittenBackUnchanged) {
    const std::string path = PathOf("Kept.indd");
    // A CRLF header, a comment, a blank line before the blocks and one inside the vendor block;
    // the rewrite uses LF, drops the comment and blank lines, adds the facing and section lines,
    // keeps the vendor block's lines with its empty "|" line, and leaves out the empty notes.
    WriteText(path,
              "QUILLON-LAYOUT 1\r\n# made by hand\npages 2\n\n[data vendor.xmp]\n|<x:xmpmeta>\n|  <a/>\n\n|</x:xmpmeta>\n"
              "|\n[data test.notes]\n|hello\n");
    const auto opened = Docs().Open(IDFile(path));
    ASSERT_TRUE(opened.ok()) << opened.message;
    EXPECT_EQ(GetNotes(opened.doc), "hello");
    InterfacePtr<IPageList> pages(opened.doc, UseDefaultIID());
    pages->SetPageCount(3);
    SetNotes(opened.doc, "");
    ASSERT_TRUE(Docs().Save(opened.doc, kSuppressUI).ok());
    EXPECT_EQ(ReadText(path),
              "QUILLON-LAYOUT 1\nfacing no\npages 3\nsection 1 \"\" arabic 1\n"
              "[data vendor.xmp]\n|<x:xmpmeta>\n|  <a/>\n|</x:xmpmeta>\n|\n")
        << "the unread block is kept; an empty notes block is left out";
}

struct MalformedCase {
    const char* text;
    int line;  // 0: the message names no line
    const char* reason;
};

class MalformedFileTest : public DocumentFileTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedFileTest, NamesFileAndLine) {
    const MalformedCase& c = GetParam();
    const std::string path = PathOf("Bad.indd");
    WriteText(path, c.text);
    const auto r = Docs().Open(IDFile(path));
    EXPECT_EQ(r.code, kFailure);
    const std::string where = c.line ? path + ", line " + std::to_string(c.line) + ": " : path + ": ";
    EXPECT_EQ(r.message.rfind(where, 0), 0u) << r.message;
    EXPECT_NE(r.message.find(c.reason), std::string::npos) << r.message;
    EXPECT_EQ(Docs().GetDocCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedFileTest,
    ::testing::Values(
        MalformedCase{"", 0, "empty"}, MalformedCase{"HELLO\npages 1\n", 1, "not a Quillon layout document"},
        MalformedCase{"QUILLON-LAYOUT 2\npages 1\n", 1, "version 2"},
        MalformedCase{"QUILLON-LAYOUT 1\nfacing maybe\npages 3\n", 2, "\"yes\" or \"no\""},
        MalformedCase{"QUILLON-LAYOUT 1\npages 0\n", 2, "page count"},
        MalformedCase{"QUILLON-LAYOUT 1\npages 99999999999\n", 2, "page count"},
        MalformedCase{"QUILLON-LAYOUT 1\npages 3\npages 4\n", 3, "second"},
        MalformedCase{"QUILLON-LAYOUT 1\nsection 1 \"\" arabic 1\npages 3\n", 2, "before the \"pages\""},
        MalformedCase{"QUILLON-LAYOUT 1\npages 3\nsection 4 \"\" arabic 1\n", 3, "from 1 to 3"},
        MalformedCase{"QUILLON-LAYOUT 1\npages 3\nsection 2 \"A\" greek 1\n", 3, "\"arabic\" or \"roman\""},
        MalformedCase{"QUILLON-LAYOUT 1\npages 3\nsection 2 A arabic 1\n", 3, "double quotes"},
        MalformedCase{"QUILLON-LAYOUT 1\npages 3\nsection 2 \"+A\" arabic 1\n", 3, "not allowed"},
        MalformedCase{"QUILLON-LAYOUT 1\npages 3\nsection 2 \"A\" arabic 0\n", 3, "start number"},
        MalformedCase{"QUILLON-LAYOUT 1\npages 3\nsection 2 \"A\" arabic 1\nsection 2 \"B\" arabic 1\n", 4,
                      "second section"},
        MalformedCase{"QUILLON-LAYOUT 1\npages 3\n|orphan\n", 3, "outside a data block"},
        MalformedCase{"QUILLON-LAYOUT 1\npages 3\n[data bad/name]\n", 3, "not valid"},
        MalformedCase{"QUILLON-LAYOUT 1\npages 3\n[data a]\n|x\n[data a]\n", 5, "second data block"},
        MalformedCase{"QUILLON-LAYOUT 1\npages 3\n[data a]\nfacing yes\n", 4, "after the data blocks"},
        MalformedCase{"QUILLON-LAYOUT 1\ncolour red\npages 3\n", 2, "unknown line"},
        MalformedCase{"QUILLON-LAYOUT 1\nfacing no\n", 0, "no \"pages\" line"},
        MalformedCase{"QUILLON-LAYOUT 1\npages 3\n\n[data test.notes]\n|reject me\n", 4, "the notes say no"}));

TEST_F(DocumentFileTest, MissingFileAndFolderAreErrors) {
    auto r = Docs().Open(IDFile(PathOf("none.indd")));
    EXPECT_EQ(r.code, kFailure);
    EXPECT_NE(r.message.find(PathOf("none.indd")), std::string::npos) << r.message;
    r = Docs().Open(IDFile(dir_.string()));
    EXPECT_EQ(r.code, kFailure);
    EXPECT_NE(r.message.find("folder"), std::string::npos) << r.message;
}

TEST_F(DocumentFileTest, FailedSaveKeepsTheDocumentModified) {
    // The first save at 12 pages succeeds and the count then becomes 13; the save into the
    // unwritable folder must fail without changing the document's file, its modified state or the
    // old file.
    const UIDRef book = NewBook();
    const std::string path = PathOf("Book.indd");
    ASSERT_TRUE(Docs().SaveAs(book, IDFile(path), kSuppressUI).ok());
    InterfacePtr<IPageList> pages(book, UseDefaultIID());
    pages->SetPageCount(13);

    // Cleared first so the check below shows that the failing SaveAs set the global code.
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    const std::string target = UnwritableFolder() + "/Book.indd";
    EXPECT_EQ(DocumentCommands::SaveAs(book, IDFile(target), kFullUI), kFailure);
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kFailure);
    EXPECT_TRUE(IsModified(book));
    InterfacePtr<IDocument> doc(book, UseDefaultIID());
    EXPECT_EQ(doc->GetFile().GetPath(), path) << "the document keeps its file";
    ASSERT_EQ(alerts_.messages.size(), 1u) << "the full user interface shows the failure";
    EXPECT_NE(alerts_.messages[0].find(target), std::string::npos) << alerts_.messages[0];
    EXPECT_FALSE(fs::exists(target));
    EXPECT_NE(ReadText(path).find("pages 12\n"), std::string::npos) << "the old file is untouched";

    EXPECT_EQ(DocumentCommands::SaveAs(book, IDFile(PathOf("no/such/folder/Book.indd")), kSuppressUI), kFailure);
    EXPECT_EQ(alerts_.messages.size(), 1u) << "no alert without user interface";

    // A save to the document's own file then succeeds, sets the global code back to kSuccess and
    // writes the 13 pages.
    EXPECT_EQ(DocumentCommands::Save(book, kFullUI), kSuccess);
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kSuccess);
    EXPECT_FALSE(IsModified(book));
    EXPECT_NE(ReadText(path).find("pages 13\n"), std::string::npos);
}

// A process that has begun a save of `path` (its temporary file written)
// and waits; Kill ends it as a kill in the middle of a save would.
class SavingProcess {
public:
    // Through `ready` the child reports whether its temporary file was opened and written; on
    // `hold` it blocks until killed, so its save never finishes. If a pipe cannot be made, pid_
    // stays -1 and Started is false.
    explicit SavingProcess(const std::string& path) {
        int ready[2], hold[2];
        if (::pipe(ready) != 0 || ::pipe(hold) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            AtomicFileWriter out(path);
            const bool ok = out.Open() && out.Write(std::string(4096, 'x'));
            char c = ok ? '1' : '0';
            (void)!::write(ready[1], &c, 1);
            (void)!::read(hold[0], &c, 1);  // until the test ends it
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(hold[0]);
        hold_ = hold[1];
        char c = 0;
        // The parent closes its write end of `ready` first, so if the child dies before reporting,
        // the read sees end of file and ok_ stays false instead of blocking.
        ok_ = ::read(ready[0], &c, 1) == 1 && c == '1';
        ::close(ready[0]);
    }
    ~SavingProcess() { Kill(); }
    SavingProcess(const SavingProcess&) = delete;
    SavingProcess& operator=(const SavingProcess&) = delete;
    bool Started() const { return pid_ > 0 && ok_; }
    // SIGKILL gives the child no chance to remove its temporary file, as with a kill during a real
    // save; waitpid reaps it so the process is gone before the next open or save looks at
    // leftovers, and pid_ = -1 makes the destructor's call do nothing.
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        ::close(hold_);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int hold_ = -1;
    bool ok_ = false;
};

// The temporary files of saves of `name` in the folder.
std::vector<std::string> SaveLeftovers(const std::filesystem::path& folder, const std::string& name) {
    // Temporary files are named "." + name + ".saving-" and a suffix; sorting makes two lists
    // comparable.
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().starts_with("." + name + ".saving-")) found.push_back(e.path().filename());
    std::sort(found.begin(), found.end());
    return found;
}

// Saves killed in the middle leave their temporary file; the next open or
// save of that document removes those of dead processes only.
TEST_F(DocumentFileTest, LeftoversOfKilledSavesGoAtTheNextOpenOrSave) {
    const UIDRef book = NewBook();
    const std::string path = PathOf("Book.indd");
    ASSERT_TRUE(Docs().SaveAs(book, IDFile(path), kSuppressUI).ok());
    ASSERT_TRUE(Docs().Close(book, kSuppressUI).ok());

    SavingProcess living(path);
    ASSERT_TRUE(living.Started());
    const std::vector<std::string> livingFiles = SaveLeftovers(dir_, "Book.indd");
    ASSERT_EQ(livingFiles.size(), 1u);
    for (int i = 0; i < 3; ++i) {
        SavingProcess killed(path);
        ASSERT_TRUE(killed.Started());
        killed.Kill();
    }
    SavingProcess other(PathOf("Other.indd"));  // another document's
    ASSERT_TRUE(other.Started());
    other.Kill();
    // One living and three killed saves leave four files for Book.indd; the open must remove the
    // three dead ones only, and leave Other.indd's file alone.
    ASSERT_EQ(SaveLeftovers(dir_, "Book.indd").size(), 4u);

    const auto opened = Docs().Open(IDFile(path));
    ASSERT_TRUE(opened.ok()) << opened.message;
    EXPECT_EQ(SaveLeftovers(dir_, "Book.indd"), livingFiles);
    EXPECT_EQ(SaveLeftovers(dir_, "Other.indd").size(), 1u);

    {
        SavingProcess killed(path);
        ASSERT_TRUE(killed.Started());
        killed.Kill();
    }
    // One more killed save makes two; the next save removes it, and once the living one is killed
    // too, a save leaves none.
    ASSERT_EQ(SaveLeftovers(dir_, "Book.indd").size(), 2u);
    SetNotes(opened.doc, "changed");
    ASSERT_TRUE(Docs().Save(opened.doc, kSuppressUI).ok());
    EXPECT_EQ(SaveLeftovers(dir_, "Book.indd"), livingFiles);

    living.Kill();
    SetNotes(opened.doc, "changed again");
    ASSERT_TRUE(Docs().Save(opened.doc, kSuppressUI).ok());
    EXPECT_TRUE(SaveLeftovers(dir_, "Book.indd").empty());
}

TEST_F(DocumentFileTest, SavedFileKeepsItsPermissions) {
    const UIDRef doc = NewDoc("Perm.indd", 1);
    const std::string path = PathOf("Perm.indd");
    WriteText(path, "old");
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(Docs().SaveAs(doc, IDFile(path), kSuppressUI).ok());
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // Masking with 0777 drops the file-type bits; the replaced file must keep the 0640 set before
    // the save.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(DocumentFileTest, FileOfAnotherOpenDocumentIsRefused) {
    const UIDRef a = NewDoc("A.indd", 1), b = NewDoc("B.indd", 2);
    ASSERT_TRUE(Docs().SaveAs(a, IDFile(PathOf("A.indd")), kSuppressUI).ok());
    // "./A.indd" names A's file by another path and is still refused; the message names the open
    // document.
    const auto r = Docs().SaveAs(b, IDFile(PathOf("./A.indd")), kSuppressUI);
    EXPECT_EQ(r.code, kFailure);
    EXPECT_NE(r.message.find("open document A.indd"), std::string::npos) << r.message;
    const auto again = Docs().Open(IDFile(PathOf("A.indd")));
    EXPECT_TRUE(again.ok());
    EXPECT_EQ(again.doc, a) << "opening an open file brings its document to the front";
    EXPECT_EQ(Docs().GetDocCount(), 2);
    EXPECT_EQ(Docs().GetFrontDocument(), a);
}

}  // namespace
}  // namespace doctest
