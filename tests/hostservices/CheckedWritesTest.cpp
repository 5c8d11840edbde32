// The host's files on a disk that fails: a PDF export and a document save
// through a write that fails at each step (the writer's failure seam), and a
// real full file system where one can be mounted. An earlier file stays as
// it was, no temporary file is left, and the caller learns of the failure
// (with a full disk told apart).
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "HostServicesFixture.h"
#include "host/sdk/AtomicFileWriter.h"
#include "host/sdk/CmdUtils.h"
#include "host/sdk/ErrorUtils.h"
#include "host/sdk/IOutputPages.h"
#include "host/sdk/IPDFExportCmdData.h"
#include "host/sdk/IPDFExportPresetList.h"
#include "host/sdk/IPageList.h"
#include "host/sdk/ISession.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/UIFlags.h"

namespace hostservicestest {
namespace {

using Step = AtomicFileWriter::Step;

struct FailingStep {
    const char* what;
    Step step;
    int nth;
    int errorNumber;
};

// Every step of a write, failing with a full disk or an I/O error.
const FailingStep kFailingSteps[] = {
    {"first write, disk full", Step::kWrite, 1, ENOSPC},
    {"write, quota exceeded", Step::kWrite, 1, EDQUOT},
    {"fsync, I/O error", Step::kFlush, 1, EIO},
    {"fsync, disk full", Step::kFlush, 1, ENOSPC},
    {"close, disk full", Step::kClose, 1, ENOSPC},
    {"rename, I/O error", Step::kRename, 1, EIO},
    {"create, disk full", Step::kCreate, 1, ENOSPC},
};

class CheckedWritesTest : public HostServicesTest {
protected:
    void TearDown() override {
        AtomicFileWriter::Disarm();
        HostServicesTest::TearDown();
    }

    // Exports every page of `doc` to `path`; the command's result.
    ErrorCode ExportPDF(const UIDRef& doc, const std::string& path, std::string& reason) {
        InterfacePtr<IWorkspace> ws(GetExecutionContextSession()->QueryWorkspace());
        InterfacePtr<IPDFExportPresetList> presets(ws, UseDefaultIID());
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kPDFExportCmdBoss));
        InterfacePtr<IPDFExportCmdData> data(cmd, UseDefaultIID());
        InterfacePtr<IOutputPages> items(cmd, UseDefaultIID());
        PDFExportSettings settings;
        EXPECT_TRUE(presets->GetNthStyleSettings(0, settings));
        data->SetExportSettings(settings);
        data->SetOutputFile(IDFile(path));
        data->SetUIFlags(kSuppressUI);
        items->Clear();
        items->SetDataBase(doc.GetDataBase());
        InterfacePtr<IPageList> pages(doc, UseDefaultIID());
        for (int32 i = 0; i < pages->GetPageCount(); ++i) items->AppendOutputPageUID(pages->GetNthPageUID(i));
        ErrorUtils::PMSetGlobalErrorCode(kSuccess);
        const ErrorCode result = CmdUtils::ProcessCommand(cmd);
        reason = data->GetFailureReason().GetUTF8String();
        return result;
    }
};

TEST_F(CheckedWritesTest, FailedPdfExportKeepsTheEarlierPdfAndSaysWhetherTheDiskIsFull) {
    const UIDRef doc = NewDoc("Flyer.indd", 12);
    const std::string path = PathOf("Flyer.pdf");
    for (const FailingStep& f : kFailingSteps) {
        SCOPED_TRACE(f.what);
        WriteText(path, "the earlier PDF");
        AtomicFileWriter::FailNth(f.step, f.nth, f.errorNumber);
        std::string reason;
        const ErrorCode result = ExportPDF(doc, path, reason);
        const bool full = f.errorNumber == ENOSPC || f.errorNumber == EDQUOT;
        EXPECT_EQ(result, full ? kNoSpaceError : kFailure);
        EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), result);
        EXPECT_NE(reason.find(std::strerror(f.errorNumber)), std::string::npos) << reason;
        EXPECT_EQ(ReadText(path), "the earlier PDF");
        EXPECT_EQ(FilesInDir(), std::vector<std::string>{"Flyer.pdf"});
        AtomicFileWriter::Disarm();
    }
    // The same export succeeds once the disk is sound again.
    std::string reason;
    EXPECT_EQ(ExportPDF(doc, path, reason), kSuccess) << reason;
    EXPECT_EQ(ReadText(path).rfind("%PDF-", 0), 0u);
    EXPECT_EQ(FilesInDir(), std::vector<std::string>{"Flyer.pdf"});
}

TEST_F(CheckedWritesTest, FailedDocumentSaveKeepsTheEarlierFile) {
    const UIDRef doc = NewDoc("Book.indd", 3);
    const std::string path = PathOf("Book.indd");
    ASSERT_TRUE(Docs().SaveAs(doc, IDFile(path), kSuppressUI).ok());
    const std::string earlier = ReadText(path);
    for (const FailingStep& f : kFailingSteps) {
        SCOPED_TRACE(f.what);
        AtomicFileWriter::FailNth(f.step, f.nth, f.errorNumber);
        const auto saved = Docs().SaveAs(doc, IDFile(path), kSuppressUI);
        EXPECT_FALSE(saved.ok());
        EXPECT_NE(saved.message.find(std::strerror(f.errorNumber)), std::string::npos) << saved.message;
        EXPECT_EQ(ReadText(path), earlier);
        EXPECT_EQ(FilesInDir(), std::vector<std::string>{"Book.indd"});
        AtomicFileWriter::Disarm();
    }
}

// A writer that refuses anything but a regular file checks the target again
// just before the rename: a symbolic link or a FIFO put there after the
// writer opened makes the commit fail, and it stays where it is.
TEST_F(CheckedWritesTest, ALinkOrFifoPutInPlaceBeforeTheCommitFailsItAndStays) {
    const std::string elsewhere = PathOf("elsewhere.txt");
    const struct {
        const char* what;
        std::function<int(const std::string&)> make;
        mode_t type;
    } cases[] = {
        {"symbolic link", [&](const std::string& at) { return ::symlink(elsewhere.c_str(), at.c_str()); }, S_IFLNK},
        {"FIFO", [](const std::string& at) { return ::mkfifo(at.c_str(), 0600); }, S_IFIFO},
    };
    AtomicFileWriter::Options options;
    options.onlyRegularFile = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteText(elsewhere, "the link's target");
        const std::string target = PathOf("settings");
        fs::remove(target);
        AtomicFileWriter out(target, options);
        ASSERT_TRUE(out.Open());
        ASSERT_TRUE(out.Write("new content"));
        ASSERT_EQ(c.make(target), 0) << std::strerror(errno);

        EXPECT_FALSE(out.Commit());
        EXPECT_EQ(out.FailedStep(), Step::kCheck);
        struct stat st {};
        ASSERT_EQ(::lstat(target.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & S_IFMT, c.type) << "not replaced";
        EXPECT_EQ(ReadText(elsewhere), "the link's target");
        EXPECT_EQ(FilesInDir(), (std::vector<std::string>{"elsewhere.txt", "settings"})) << "no temporary file left";
    }
}

// Reading is the other side: a FIFO where a document should be is refused at
// once instead of waiting for a writer.
TEST_F(CheckedWritesTest, OpeningAFifoFailsAtOnce) {
    const std::string path = PathOf("Pipe.indd");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const auto opened = Docs().Open(IDFile(path));
    EXPECT_FALSE(opened.ok());
    EXPECT_NE(opened.message.find("not a regular file"), std::string::npos) << opened.message;
}

// A real full file system: a 16 KiB tmpfs holding an earlier PDF and a file
// that fills it. Needs the right to mount (root); elsewhere the seam above
// covers the same paths.
TEST_F(CheckedWritesTest, PdfExportOnAFullTmpfsKeepsTheEarlierPdf) {
    const fs::path mount = dir_ / "tiny";
    fs::create_directories(mount);
    if (::mount("tmpfs", mount.c_str(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno) << "); the seam tests cover this";
    struct Unmount {
        fs::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{mount};
    const std::string path = (mount / "Flyer.pdf").string();
    WriteText(path, "the earlier PDF");
    {
        std::ofstream filler(mount / "filler", std::ios::binary);
        const std::string block(1024, 'x');
        for (int i = 0; i < 64 && filler; ++i) filler << block << std::flush;
    }
    const UIDRef doc = NewDoc("Flyer.indd", 40);
    std::string reason;
    EXPECT_EQ(ExportPDF(doc, path, reason), kNoSpaceError) << reason;
    EXPECT_EQ(ReadText(path), "the earlier PDF");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(mount)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Flyer.pdf", "filler"}));
}

}  // namespace
}  // namespace hostservicestest
