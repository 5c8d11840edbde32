/*
 * Gives each plug-in test a clean, isolated process state and puts it back afterwards.
 * ResetPluginValues returns every global, seam and static of the plug-in to its load value. SetUp
 * points XDG_DATA_HOME at the test folder, installs the recording alert sink and resets the
 * globals. It then builds in layers as PluginSetup::level asks: the store and host for kHost, and
 * for kPlugIn also the factories, the UI and the settings. TearDown undoes these steps in reverse
 * and restores the environment variable and the earlier sink.
 */
#include "tests/support/PluginFixture.h"

#include <cstdlib>

#include "host/app/CSXSExtensions.h"
#include "host/sdk/SDKPlugPlug.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/outbox/QLOutbox.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "quillonui/plugin/QLUIPlugIn.h"
#include "quillonui/send/QLUploadWorker.h"
#include "store/QLStore.h"
#include "tests/support/LoopbackPorts.h"
#include "tests/support/UploadTestHooks.h"
#include "tests/support/WorkerTestHooks.h"

namespace qltest {

void ResetPluginValues() {
    g_ForceRefresh = kFalse;

    g_QLDetailsVector.clear();
    g_FTPDetailsVector.clear();
    g_UseProxy = 0;
    g_ProxyAuthentication = 0;
    g_FTPAuthentication = 0;
    g_FTPActiveMode = 0;

    g_UploadPercent = 0;
    g_UploadError = false;
    g_FTPUploadError = 0;
    g_FTPRetry = false;
    g_sendToAllowed = true;

    g_FileNameDefination.clear();
    for (PMString* text : {&g_Name, &g_Password, &g_ProjectID, &g_StatusID, &g_PageNumber, &g_ProxyAddressPort,
                           &g_ProxyUserPwd})
        text->clear();
    g_SendToOption.clear();
    g_PdfFile.clear();
    g_UrlInfo.clear();
    for (std::string* line : {&g_OSInfo, &g_ScrnResolution, &g_IDVersion, &g_UserName, &g_WorkStation, &g_CPUDetails,
                              &g_RAMInfo, &g_CSType})
        line->clear();

    // A default Timing puts back the product's limits. SetUp applies the suite's timing only after
    // this reset, so the suite's values survive.
    QLConnection::SetTiming(QLConnection::Timing{});
    qlconnection_test::SetUploadCAFile("");
    qlconnection_test::SetRetryWaitObserver({});
    qluploadworker_test::RefuseNextStarts(0);
    QLOutbox::ResetForTests();

    // The group overview: nothing built or asked for, no listeners, and the
    // host's extension library (found in the build's program folder) with no
    // extension loaded and no listener.
    QLPanelUtils::groupOverviewURL.clear();
    QLPanelUtils::groupOverviewMenuXMLID = -1;
    QLPanelUtils::eventListenersAdded = false;
    // The plug-plug layer is told the application folder before the extension library in that same
    // folder is reset.
    SDKPlugPlug::SetApplicationFolder(HostProgramFolder());
    CSXSExtensions(HostProgramFolder()).Reset();
}

// Fixed when the tests are built, through the QL_HOST_BIN_DIR definition.
std::string HostProgramFolder() { return QL_HOST_BIN_DIR; }

PluginFixture::PluginFixture(PluginSetup setup) : setup_(std::move(setup)), temp_(setup_.tempName) {}

void PluginFixture::SetUp() {
    // An unset variable leaves previousDataHome_ empty, and TearDown then unsets the variable
    // instead of restoring it.
    if (const char* old = std::getenv("XDG_DATA_HOME")) previousDataHome_ = old;
    ::setenv("XDG_DATA_HOME", (Temp() / "data").c_str(), 1);
    if (setup_.makePluginFolder) std::filesystem::create_directories(PluginFolder());
    // The sink that was installed before is kept, so TearDown can reinstall exactly it.
    previousAlerts_ = SetAlertSink(&alerts_);
    ResetPluginValues();
    QLConnection::SetTiming(setup_.timing);
    // kNone tests call plug-in functions directly, so no store, host or UI is made.
    if (setup_.level == PluginSetup::Level::kNone) return;

    // The store's classes are in place before the host makes its workspace.
    QLStore::SetStorageFile((Temp() / "config" / "settings").string());
    QLStore::Register();
    host_ = std::make_unique<HostApplication>();
    if (setup_.level != PluginSetup::Level::kPlugIn) return;

    // The plug-in needs an ID before its factories are loaded.
    QLUIPlugIn::Instance().SetPluginID(PluginID{1});
    QLUIPlugIn::Instance().LoadFactories();
    ui_ = std::make_unique<HostUI>();
    // Settings() reads the host's workspace, so these lines must come after host_ exists.
    Settings()->SetServerURL(PMString(UnusedServerURL()));
    Settings()->SetUserName(PMString("designer"));
    Settings()->SetPassword(PMString("proof123"));
}

void PluginFixture::TearDown() {
    // Upload workers are joined first, so that none is still running while the UI and the host are
    // destroyed.
    QLUploadWorker::Join();
    ui_.reset();
    host_.reset();
    // Only kPlugIn loaded the factories, so only kPlugIn unloads them. Likewise, only levels with
    // a host set a storage file.
    if (setup_.level == PluginSetup::Level::kPlugIn) QLUIPlugIn::Instance().UnloadFactories();
    if (setup_.level != PluginSetup::Level::kNone) QLStore::SetStorageFile("");
    // Resetting again clears anything the test changed, so the next test starts from load values
    // even if this one failed.
    ResetPluginValues();
    SetAlertSink(previousAlerts_);
    if (previousDataHome_)
        ::setenv("XDG_DATA_HOME", previousDataHome_->c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

// With no host, the interface is asked for on a default UIDRef instead of a workspace.
InterfacePtr<IQLSettings> PluginFixture::Settings() const {
    return InterfacePtr<IQLSettings>(host_ ? host_->GetWorkspaceRef() : UIDRef(), UseDefaultIID());
}

}  // namespace qltest
