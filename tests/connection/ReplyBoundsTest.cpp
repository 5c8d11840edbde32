// The projects reply under load: a reply past the size limit is refused
// without touching the cached document, and an accepted reply's parse is
// handed to the tree build only while the cached file is still that reply.
#include <filesystem>
#include <memory>

#include "quillonui/QLPanel/QLPanelNodeData.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/xml/QLParsedProjects.h"
#include "quillonui/xml/QLTreeDump.h"
#include "quillonui/xml/QLXmlDataHandling.h"
#include "tests/connection/QlServerRequestsTest.h"

namespace fs = std::filesystem;
using conntest::ReadFile;

namespace {

// Restores the default reply limit and drops any parse still held, so later tests see neither.
class ReplyBoundsTest : public QlServerRequestsTest {
protected:
    void TearDown() override {
        QLConnection::SetReplySizeLimit(QLConnection::kReplySizeLimit);
        QLParsedProjects::Drop();
        QlServerRequestsTest::TearDown();
    }
};

// The tree of a reader's document as text; the reader's parse is used up.
std::string TreeOf(QLXmlDataHandling& reader) {
    // The index maps project ids to records and owns them all. The root goes in under id -1 before
    // the reader adds its children.
    QLPanelNodeIndex index;
    auto root = std::make_unique<QLPanelNodeData>();
    root->SetData(PMString("Root"), -1, false, -1);
    QLPanelNodeData* rootRecord = root.get();
    index.emplace(-1, root.release());
    reader.SetNodeCounter(0);
    // A failed parse leaves the tree as the root alone.
    if (!reader.IsParseFailed()) reader.UpdateChildInfo(rootRecord, index);
    reader.ReleaseDocument();
    // The dump resolves each copied record back to its indexed record by project id, or to null if
    // it has none.
    const std::string tree = QLTreeDump::Dump(*rootRecord, [&index](const QLPanelNodeData& copy) -> const QLPanelNodeData* {
        const auto indexed = index.find(copy.GetProjectID());
        return indexed != index.end() ? indexed->second : nullptr;
    });
    // Each unique_ptr takes one record and frees it at once, including the root, because the index
    // owned them as raw pointers.
    for (auto& entry : index) std::unique_ptr<QLPanelNodeData> owned(entry.second);
    return tree;
}

struct LimitCase {
    const char* what;
    const char* fault;
    bool accepted;
};

const LimitCase kLimitCases[] = {
    {"announced past the limit", "large:2097152", false},
    {"chunked past the limit", "largechunked:2097152", false},
    {"just below the limit", "large:1048000", true},
};

TEST_F(ReplyBoundsTest, AReplyPastTheSizeLimitIsRefusedAndTheCacheStays) {
    int16 authenticated = 0;
    ASSERT_TRUE(Download("designer", "proof123", authenticated));
    const std::string cached = ReadFile(ProjectsFile());
    QLConnection::SetReplySizeLimit(1 << 20);

    for (const LimitCase& c : kLimitCases) {
        SCOPED_TRACE(c.what);
        ClearAlerts();
        // The fault applies only to the next request to /indd_xml.asp, so each case arms its own.
        ArmFault(c.fault, "/indd_xml.asp");
        g_ForceRefresh = kTrue;
        authenticated = 0;
        EXPECT_EQ(Download("designer", "proof123", authenticated), c.accepted ? kTrue : kFalse);
        // Whether the reply is accepted or refused, no temporary reply file is left.
        EXPECT_FALSE(fs::exists(TempFile()));
        if (c.accepted) {
            // Blanks after the document change nothing of it.
            EXPECT_TRUE(Alerts().empty()) << Alerts().front();
            // The accepted reply is saved whole, all 1048000 bytes.
            EXPECT_EQ(fs::file_size(ProjectsFile()), 1048000u);
            continue;
        }
        ASSERT_EQ(Alerts().size(), 1u);
        // rfind with position 0 tests the prefix only, because the status number differs between
        // the cases.
        EXPECT_EQ(Alerts().front().rfind("warning: Could not connect to the Quillon server.  HTTP Status = ", 0), 0u)
            << Alerts().front();
        EXPECT_EQ(authenticated, 0);
        // A refused reply leaves the document from the first download untouched.
        EXPECT_EQ(ReadFile(ProjectsFile()), cached);
    }
}

TEST_F(ReplyBoundsTest, TheAcceptedReplysParseServesTheTreeBuildOnce) {
    int16 authenticated = 0;
    // Parses are counted from here, so only this test's parses count.
    const size_t before = qlxml_test::ParseCount();
    ASSERT_TRUE(Download("designer", "proof123", authenticated));
    EXPECT_EQ(qlxml_test::ParseCount() - before, 1u);

    std::unique_ptr<QLXmlDataHandling> parsed = QLParsedProjects::Take(ProjectsFile().string());
    ASSERT_NE(parsed, nullptr);
    // Take hands the parse over once. A second call for the same path gets null.
    EXPECT_EQ(QLParsedProjects::Take(ProjectsFile().string()), nullptr) << "handed out once";
    QLXmlDataHandling adopted;
    adopted.AdoptParse(*parsed, ProjectsFile().string());
    // AdoptParse moves the parse out of the donor, which then reports a failed parse.
    EXPECT_TRUE(parsed->IsParseFailed());
    EXPECT_EQ(adopted.GetDocumentPath(), ProjectsFile().string());
    const std::string fromReply = TreeOf(adopted);
    // Building the tree from the adopted parse added no second parse.
    EXPECT_EQ(qlxml_test::ParseCount() - before, 1u);

    QLXmlDataHandling fresh;
    fresh.InitializeDOMnode(ProjectsFile().string());
    // A fresh parse of the saved file gives the same tree as the reply's parse.
    EXPECT_EQ(TreeOf(fresh), fromReply);
    EXPECT_NE(fromReply.find("Spring Cover"), std::string::npos);

    // A cached file changed after the download is parsed anew.
    g_ForceRefresh = kTrue;
    ASSERT_TRUE(Download("designer", "proof123", authenticated));
    // Appending one space makes the file differ from the reply whose parse was kept, so Take
    // returns null.
    conntest::WriteFile(ProjectsFile(), ReadFile(ProjectsFile()) + " ");
    EXPECT_EQ(QLParsedProjects::Take(ProjectsFile().string()), nullptr);
    EXPECT_TRUE(Alerts().empty()) << Alerts().front();
}

}  // namespace
