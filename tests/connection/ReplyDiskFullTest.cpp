// A server reply that cannot be saved for a full disk: the connection
// warning keeps its text and a line says that the disk is full; the cached
// projects document stays and no reply file is left.
#include <cerrno>
#include <filesystem>

#include "host/sdk/AtomicFileWriter.h"
#include "quillonui/common/QLGlobals.h"
#include "tests/support/TextFiles.h"
#include "tests/connection/QlServerRequestsTest.h"

namespace fs = std::filesystem;
using qltest::ReadText;

namespace {

class ReplyDiskFullTest : public QlServerRequestsTest {
protected:
    void TearDown() override {
        AtomicFileWriter::Disarm();
        QlServerRequestsTest::TearDown();
    }
};

TEST_F(ReplyDiskFullTest, UnsavedReplySaysTheDiskIsFull) {
    int16 authenticated = 0;
    ASSERT_TRUE(Download("designer", "proof123", authenticated));
    const std::string cached = ReadText(ProjectsFile());
    ClearAlerts();

    g_ForceRefresh = kTrue;
    AtomicFileWriter::FailNth(AtomicFileWriter::Step::kWrite, 1, ENOSPC);
    EXPECT_FALSE(Download("designer", "proof123", authenticated));
    AtomicFileWriter::Disarm();
    ASSERT_EQ(Alerts().size(), 1u);
    const std::string alert = Alerts().front();
    EXPECT_EQ(alert.rfind("warning: Could not connect to the Quillon server.  HTTP Status = 200", 0), 0u) << alert;
    EXPECT_NE(alert.find("\nThe disk is full: the server's reply could not be saved."), std::string::npos) << alert;
    EXPECT_EQ(ReadText(ProjectsFile()), cached);
    EXPECT_FALSE(fs::exists(TempFile()));
    EXPECT_EQ(std::distance(fs::directory_iterator(PluginFolder()), fs::directory_iterator()), 1)
        << "no temporary file left beside projects.xml";
}

TEST_F(ReplyDiskFullTest, CachedDocumentIsKeptWhenItsReplacementCannotBeWritten) {
    int16 authenticated = 0;
    ASSERT_TRUE(Download("designer", "proof123", authenticated));
    const std::string cached = ReadText(ProjectsFile());
    ClearAlerts();

    // The reply is saved (the first write); its copy over projects.xml fails.
    g_ForceRefresh = kTrue;
    AtomicFileWriter::FailNth(AtomicFileWriter::Step::kWrite, 2, ENOSPC);
    Download("designer", "proof123", authenticated);
    AtomicFileWriter::Disarm();
    EXPECT_EQ(ReadText(ProjectsFile()), cached);
    EXPECT_FALSE(fs::exists(TempFile()));
    EXPECT_EQ(std::distance(fs::directory_iterator(PluginFolder()), fs::directory_iterator()), 1);
}

}  // namespace
