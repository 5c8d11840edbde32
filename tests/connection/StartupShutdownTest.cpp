// The plug-in's start-up and shut-down service, run by the host as it starts
// and quits.
#include <filesystem>
#include <memory>

#include "host/app/HostApplication.h"
#include "host/sdk/InterfacePtr.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/plugin/QLUIPlugIn.h"
#include "store/QLStore.h"
#include "store/api/IQLDocumentPathList.h"
#include "tests/connection/ConnectionTest.h"

namespace fs = std::filesystem;

namespace {

// The store is pointed at a file under Temp and registered before the host is made, so the host's
// workspace reads from it. Factories load after the host exists.
class StartupShutdownTest : public ConnectionTest {
protected:
    void SetUp() override {
        ConnectionTest::SetUp();
        QLStore::SetStorageFile((Temp() / "config" / "settings").string());
        QLStore::Register();  // before the host makes its workspace
        host_ = std::make_unique<HostApplication>();
        QLUIPlugIn::Instance().LoadFactories();
    }
    void TearDown() override {
        // The host is reset first, so its shut-down services still have the factories. The storage
        // file is cleared after that.
        host_.reset();  // quits: the services shut down
        QLUIPlugIn::Instance().UnloadFactories();
        QLStore::SetStorageFile("");
        ConnectionTest::TearDown();
    }
    InterfacePtr<IQLDocumentPathList> SentDocuments() const {
        // The sent-documents list lives on the host's workspace.
        return InterfacePtr<IQLDocumentPathList>(host_->GetWorkspaceRef(), UseDefaultIID());
    }
    QLDocumentPathEntry Entry(const fs::path& path, int32 project) const {
        return QLDocumentPathEntry{PMString(path.string()), project};
    }

    std::unique_ptr<HostApplication> host_;
};

TEST_F(StartupShutdownTest, StartUpKeepsOnlySentDocumentsThatStillExist) {
    const fs::path kept1 = Temp() / "docs" / "Cover.indd", gone = Temp() / "docs" / "Moved.indd",
                   kept2 = Temp() / "docs" / "Features.indd";
    qltest::WriteText(kept1, "doc");
    qltest::WriteText(kept2, "doc");
    // The missing file sits between two files that exist, to check that order is kept around a
    // removal.
    SentDocuments()->SetPaths({Entry(kept2, 102), Entry(gone, 101), Entry(kept1, 101)});

    // Cleared so that the check below shows Startup set it.
    g_CSType.clear();
    host_->Startup();
    EXPECT_EQ(SentDocuments()->GetPaths(), (K2Vector<QLDocumentPathEntry>{Entry(kept2, 102), Entry(kept1, 101)}));
    EXPECT_EQ(g_CSType, "CSType: CS5");  // the header lines were composed

    // The pruned list is what the store keeps for the next run.
    host_.reset();
    host_ = std::make_unique<HostApplication>();
    EXPECT_EQ(SentDocuments()->GetPaths(), (K2Vector<QLDocumentPathEntry>{Entry(kept2, 102), Entry(kept1, 101)}));
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(StartupShutdownTest, StartUpWithNoSentDocumentLeft) {
    // When no entry's file exists, Startup leaves the list empty.
    SentDocuments()->SetPaths({Entry(Temp() / "nowhere.indd", 5)});
    host_->Startup();
    EXPECT_TRUE(SentDocuments()->GetPaths().empty());
}

TEST_F(StartupShutdownTest, ShutDownDeletesTheCachedProjectsDocument) {
    host_->Startup();
    qltest::WriteText(ProjectsFile(), "<quillon/>");
    qltest::WriteText(PluginFolder() / "other.pdf", "%PDF");
    // Shutdown deletes only the cached projects document, and other files in the plug-in folder
    // stay.
    host_->Shutdown();
    EXPECT_FALSE(fs::exists(ProjectsFile()));
    EXPECT_TRUE(fs::exists(PluginFolder() / "other.pdf"));

    // With none there, it quits without a word.
    host_.reset();
    host_ = std::make_unique<HostApplication>();
    // A second run with no cached document must shut down without an alert.
    host_->Startup();
    host_->Shutdown();
    EXPECT_TRUE(Alerts().empty());
}

}  // namespace
