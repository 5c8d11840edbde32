// A send whose PDF or job ticket cannot be written: the earlier file of that
// name stays, the send's failure alert is shown with a line saying that the
// disk is full, and nothing is recorded as sent.
#include <cerrno>
#include <fstream>
#include <sstream>

#include "host/app/UIDriver.h"
#include "host/sdk/AtomicFileWriter.h"
#include "quillonui/activity/QLActiveMapper.h"
#include "tests/send/SendTest.h"

namespace fs = std::filesystem;

namespace {

// Reads the file's bytes whole; a file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SendDiskFullTest : public SendTest {
protected:
    // Disarms the injected write failure before the base teardown, so it cannot reach that
    // teardown or any later test.
    void TearDown() override {
        AtomicFileWriter::Disarm();
        SendTest::TearDown();
    }
    // Sets the target, a "$file_name$" template and project 101, then opens a four-page Flyer.indd
    // and clears its activity log so only this send's entries are seen.
    UIDRef Prepare(const char* target) {
        Settings()->SetSendTo(PMString(target));
        UseProjects("$file_name$");
        SelectProject(101);
        const UIDRef doc = NewDocument("Flyer.indd", 4);
        QLActiveMapper::QLActiveMapperFactory()->ClearMonitorLog(doc);
        return doc;
    }
    // Sends with the first write failing for a full disk; answers the alert shown.
    std::string SendOnAFullDisk(const UIDRef& doc) {
        OpenSendDialog();
        // The first write step fails with ENOSPC. It is armed only after the dialog is open and
        // disarmed once OK returns, so the failure lands on the send's own write.
        AtomicFileWriter::FailNth(AtomicFileWriter::Step::kWrite, 1, ENOSPC);
        EXPECT_TRUE(PressOK());
        AtomicFileWriter::Disarm();
        EXPECT_TRUE(QLActiveMapper::QLActiveMapperFactory()->GetEntries(doc).empty()) << "nothing recorded as sent";
        const auto keys = AlertKeys();
        // Exactly one alert is expected. An empty key is returned instead of calling back() on an
        // empty list, so the caller's comparison fails instead.
        EXPECT_EQ(keys.size(), 1u);
        return keys.empty() ? std::string() : keys.back();
    }
};

TEST_F(SendDiskFullTest, FolderTargetKeepsTheEarlierPdfAndSaysTheDiskIsFull) {
    const fs::path folder = Temp() / "out";
    fs::create_directories(folder);
    Settings()->SetFolderPath(PMString(folder.string()));
    const UIDRef doc = Prepare("Folder");
    { std::ofstream(folder / "Flyer.pdf") << "the earlier PDF"; }

    // Flyer.pdf already holds earlier text. After the failed write it must hold the same text and
    // be the folder's only entry, so no partial or temporary file is left.
    EXPECT_EQ(SendOnAFullDisk(doc),
              "The PDF could not be saved to the folder.\nThe disk is full: the file could not be written.");
    EXPECT_EQ(ReadFile(folder / "Flyer.pdf"), "the earlier PDF");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(SendDiskFullTest, QuillonTargetUploadsNothingWhenThePdfCannotBeWritten) {
    const UIDRef doc = Prepare("Quillon");
    Settings()->SetUserName(PMString("designer"));
    // The stale PDF sits where this target writes its local PDF, and it must survive unchanged.
    fs::create_directories(PluginFolder());
    { std::ofstream(PluginFolder() / "Flyer.pdf") << "a PDF left from an earlier send"; }

    const std::string alert = SendOnAFullDisk(doc);
    // Only the disk-full line after a newline is checked here; the first alert line is left open.
    EXPECT_NE(alert.find("\nThe disk is full"), std::string::npos) << alert;
    EXPECT_EQ(ReadFile(PluginFolder() / "Flyer.pdf"), "a PDF left from an earlier send");
}

TEST_F(SendDiskFullTest, InDesignServerTargetWritesNoTicket) {
    const fs::path hot = Temp() / "hot";
    fs::create_directories(hot);
    Settings()->SetIDServerPath(PMString(hot.string()));
    const UIDRef doc = Prepare("InDesign Server");

    EXPECT_EQ(SendOnAFullDisk(doc), "The job ticket for InDesign Server could not be written.\n"
                                    "The disk is full: the file could not be written.");
    // No ticket and no partial file may remain in the hot folder.
    EXPECT_TRUE(fs::is_empty(hot));
}

}  // namespace
