#include "tests/support/LoopbackPorts.h"
#include "tests/worker/WorkerTest.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "host/app/UIDriver.h"
#include "host/sdk/IControlView.h"
#include "host/sdk/IPanelControlData.h"
#include "host/sdk/IProgressBarControlData.h"
#include "host/sdk/ISession.h"
#include "host/sdk/ITextControlData.h"
#include "host/sdk/PalettePanelUtils.h"
#include "quillonui/net/QLConnection.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/plugin/QLUIPlugIn.h"
#include "quillonui/send/QLUploadWorker.h"
#include "store/QLStore.h"

namespace workertest {

std::ostream& operator<<(std::ostream& out, const PanelLook& look) {
    return out << "{status \"" << look.status << "\" " << (look.statusShown ? "shown" : "hidden") << ", bar "
               << look.bar << " " << (look.barShown ? "shown" : "hidden") << "}";
}

namespace {

const char* KindName(CAlert::AlertKind kind) {
    switch (kind) {
        case CAlert::kWarning: return "warning";
        case CAlert::kError: return "error";
        case CAlert::kInformation: return "information";
        case CAlert::kModal: return "modal";
    }
    return "?";
}

// The upload values as the plug-in has them at load.
void ResetUploadValues() {
    g_QLDetailsVector.clear();
    g_FTPDetailsVector.clear();
    g_SendToOption.clear();
    g_PdfFile.clear();
    g_UrlInfo.clear();
    g_UseProxy = 0;
    g_ProxyAuthentication = 0;
    g_FTPAuthentication = 0;
    g_FTPActiveMode = 0;
    g_UploadPercent = 0;
    g_UploadError = false;
    g_FTPUploadError = 0;
    g_FTPRetry = false;
    g_sendToAllowed = true;
}

// A widget of the Projects panel (not owned), or null.
IControlView* PanelWidget(WidgetID id) {
    InterfacePtr<IControlView> panel(PalettePanelUtils::QueryPanelByWidgetID(kQLUIPanelWidgetID));
    InterfacePtr<IPanelControlData> widgets(panel, UseDefaultIID());
    return widgets ? widgets->FindWidget(id, IPanelControlData::kSearchAllDepth) : nullptr;
}

}  // namespace

}  // namespace workertest

void WorkerTest::SetUp() {
    if (const char* old = std::getenv("XDG_DATA_HOME")) previousDataHome_ = old;
    ::setenv("XDG_DATA_HOME", (temp_.Path() / "data").c_str(), 1);
    std::filesystem::create_directories(PluginFolder());
    previousAlerts_ = SetAlertSink(&alerts_);
    QLConnection::Timing timing;
    timing.connectTimeout = std::chrono::seconds(10);
    timing.transferTimeout = std::chrono::seconds(60);
    timing.ftpRetryUnit = std::chrono::milliseconds(10);
    QLConnection::SetTiming(timing);
    workertest::ResetUploadValues();

    QLStore::SetStorageFile((temp_.Path() / "config" / "settings").string());
    QLStore::Register();
    host_ = std::make_unique<HostApplication>();
    QLUIPlugIn::Instance().SetPluginID(PluginID{1});
    QLUIPlugIn::Instance().LoadFactories();
    ui_ = std::make_unique<HostUI>();
    InterfacePtr<IQLSettings> settings(host_->GetWorkspaceRef(), UseDefaultIID());
    settings->SetServerURL(PMString(qltest::UnusedServerURL()));
    settings->SetUserName(PMString("designer"));
    settings->SetPassword(PMString("proof123"));
}

void WorkerTest::TearDown() {
    QLUploadWorker::Join();
    ui_.reset();
    host_.reset();
    QLUIPlugIn::Instance().UnloadFactories();
    QLStore::SetStorageFile("");
    QLConnection::SetTiming(QLConnection::Timing{});
    workertest::ResetUploadValues();
    SetAlertSink(previousAlerts_);
    if (previousDataHome_)
        ::setenv("XDG_DATA_HOME", previousDataHome_->c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

void WorkerTest::OpenPanel() {
    const UIStatus s = UIDriver::ShowPanel(kQLUIPanelWidgetID);
    ASSERT_TRUE(s.ok) << s.message;
    // The panel's refresh finds no server; what it shows is not these tests'.
    alerts_.shown.clear();
}

workertest::PanelLook WorkerTest::Look() const {
    workertest::PanelLook look;
    IControlView* statusView = workertest::PanelWidget(kQLUIUploadStatusTextWidgetID);
    IControlView* barView = workertest::PanelWidget(kQLUIUploadProgressBarWidgetID);
    InterfacePtr<ITextControlData> status(statusView, UseDefaultIID());
    InterfacePtr<IProgressBarControlData> bar(barView, UseDefaultIID());
    if (!status || !bar) {
        ADD_FAILURE() << "the panel has no upload status text or progress bar";
        return look;
    }
    look.status = status->GetString().Shown().GetUTF8String();
    look.statusShown = statusView->IsVisible();
    look.bar = bar->GetValue();
    look.barShown = barView->IsVisible();
    return look;
}

void WorkerTest::SetBar(double value) const {
    InterfacePtr<IProgressBarControlData> bar(workertest::PanelWidget(kQLUIUploadProgressBarWidgetID),
                                              UseDefaultIID());
    ASSERT_TRUE(bar);
    bar->SetValue(value);
}

InterfacePtr<IIdleTask> WorkerTest::Task() const {
    return InterfacePtr<IIdleTask>(GetExecutionContextSession(), IID_IQLUIIDLETASK);
}

std::vector<workertest::PanelLook> WorkerTest::RunUntilSettled(std::chrono::seconds limit) {
    std::vector<workertest::PanelLook> looks;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        RunTask();
        looks.push_back(Look());
        if (!QLUploadWorker::IsRunning() && g_sendToAllowed.load() && !g_UploadError.load() &&
            g_FTPUploadError.load() == 0)
            return looks;
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "the upload did not settle";
            return looks;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::filesystem::path WorkerTest::WritePdf(const std::string& name, std::size_t size) const {
    const std::filesystem::path file = PluginFolder() / name;
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (auto& b : bytes) b = static_cast<char>(random() & 0xFF);
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

std::string WorkerTest::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WorkerTest::HandOffHttp(const std::filesystem::path& pdf, const std::string& serverURL, const std::string& user,
                             const std::string& password, const std::string& project) {
    g_SendToOption = "Quillon";
    g_PdfFile = pdf.string();
    g_UrlInfo = serverURL;
    g_QLDetailsVector = {user, password, project, "2", "1-4", "", ""};
}

void WorkerTest::HandOffFtp(const std::filesystem::path& pdf, const std::string& url, const std::string& user,
                            const std::string& password) {
    g_SendToOption = "FTP Server";
    g_PdfFile = pdf.string();
    g_UrlInfo = url;
    g_FTPDetailsVector = {url, pdf.string(), user, password};
    g_FTPAuthentication = 1;
}

std::vector<std::string> WorkerTest::AlertLines() const {
    std::vector<std::string> lines;
    for (const auto& a : alerts_.shown) {
        std::string line = std::string(workertest::KindName(a.kind)) + ": " + a.message.GetUTF8String();
        if (a.kind == CAlert::kModal) {
            line += " [";
            for (int i = 0; i < 3; ++i) {
                if (a.buttons[i].IsEmpty()) continue;
                if (line.back() != '[') line += '|';
                line += a.buttons[i].GetUTF8String();
            }
            line += "] default=" + a.buttons[a.defaultButton - 1].GetUTF8String();
        }
        lines.push_back(line);
    }
    return lines;
}
