#include "quillonui/plugin/QLUIStartUpShutDownProvider.h"

#include "host/sdk/CmdUtils.h"
#include "host/sdk/FileUtils.h"
#include "host/sdk/IApplication.h"
#include "host/sdk/IIdleTask.h"
#include "host/sdk/ISession.h"
#include "host/sdk/InterfacePtr.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/common/QLPathUtils.h"
#include "quillonui/common/QLSystemDetails.h"
#include "quillonui/common/QLUIFactoryList.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/outbox/QLOutbox.h"
#include "quillonui/send/QLUploadWorker.h"
#include "quillonui/xml/QLParsedProjects.h"
#include "quillonui/xml/QLXercesInit.h"
#include "store/api/IQLDocumentPathList.h"

QLUI_DEFINE_FACTORY(QLUIStartUpShutDownProvider, kQLUIStartUpShutDownProviderImpl);

namespace {

// The first delay of the upload progress task, which sits on the session boss.
constexpr uint32 kProgressTaskFirstDelayMs = 100;

// The upload progress task on the session boss, or null.
InterfacePtr<IIdleTask> QueryProgressTask() {
    return InterfacePtr<IIdleTask>(GetExecutionContextSession(), IID_IQLUIIDLETASK);
}

}  // namespace

void QLUIStartUpShutDownProvider::Startup() {
    UpdateSystemInfo();
    QLXercesInit::EnsureInitialized();
    if (!InstallIdleTasks(This())) return;  // a task missing: the rest of start-up is skipped
    PruneDocumentPathList();
    // The outbox's retries run on the single upload worker; old and
    // oversized entries go at start-up.
    QLOutbox::SetUploads({[] { return QLUploadWorker::IsRunning(); },
                          [](bool ftp) { return QLUploadWorker::Start(ftp ? UploadPdfFileToFTP : UploadPdfFile); }});
    QLOutbox::Prune();
}

void QLUIStartUpShutDownProvider::Shutdown() {
    QLParsedProjects::Drop();
    const PMString folder = QLPathUtils::GetQuillonFolderPath();
    if (!folder.IsEmpty()) {
        PMString projects(folder);
        projects.Append("/projects.xml");
        FileUtils::DeleteFile(FileUtils::PMStringToIDFile(projects));  // none there is no failure
    }
    UninstallIdleTasks(This());
    // An upload still running is asked to stop and its worker waited for
    // (about a second at the most), so that no worker outlives the plug-in's
    // code; an FTP upload's partial file stays on the server.
    QLUploadWorker::StopAndJoin();
}

bool QLUIStartUpShutDownProvider::InstallIdleTasks(const IPMUnknown* serviceBoss) {
    // The activity trackers, on this service's own boss, run at once (delay
    // 0); then the upload progress task on the session boss.
    InterfacePtr<IIdleTask> activity(serviceBoss, IID_IQLUIACTIVEIDLETASKTRACKER);
    if (!activity) return false;
    activity->InstallTask(0);
    InterfacePtr<IIdleTask> background(serviceBoss, IID_IQLUIIDLEAPPTRACKER);
    if (!background) return false;
    background->InstallTask(0);
    InterfacePtr<IIdleTask> progress = QueryProgressTask();
    if (!progress) return false;
    progress->InstallTask(kProgressTaskFirstDelayMs);
    return true;
}

void QLUIStartUpShutDownProvider::UninstallIdleTasks(const IPMUnknown* serviceBoss) {
    // In the order of installing; a missing task ends the uninstalling.
    InterfacePtr<IIdleTask> activity(serviceBoss, IID_IQLUIACTIVEIDLETASKTRACKER);
    if (!activity) return;
    activity->UninstallTask();
    InterfacePtr<IIdleTask> background(serviceBoss, IID_IQLUIIDLEAPPTRACKER);
    if (!background) return;
    background->UninstallTask();
    InterfacePtr<IIdleTask> progress = QueryProgressTask();
    if (!progress) return;
    progress->UninstallTask();
}

std::string QLUIStartUpShutDownProvider::HeaderLine(std::string_view prefix, const PMString& text) {
    PMString line(prefix);
    line.Append(text);
    std::string bytes = line.GetPlatformString();
    for (char& c : bytes)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    return bytes;
}

void QLUIStartUpShutDownProvider::UpdateSystemInfo() {
    PMString os, screen, version, user, workstation, processor, memory;
    if (InterfacePtr<IApplication> application(GetExecutionContextSession(), UseDefaultIID()); application)
        version.Append(application->GetApplicationVersion());
    QLSystemDetails::GetSystemOSInfo(os);
    QLSystemDetails::GetSystemDetails(user, workstation, processor, memory, screen);

    g_OSInfo = HeaderLine("OS: ", os);
    g_ScrnResolution = HeaderLine("ScreenResolution: ", screen);
    g_IDVersion = HeaderLine("InDesignVersion: ", version);
    g_UserName = HeaderLine("UserName: ", user);
    g_WorkStation = HeaderLine("WorkStation: ", workstation);
    g_CPUDetails = HeaderLine("CPUDetails: ", processor);
    g_RAMInfo = HeaderLine("RAM: ", memory);
    g_CSType = HeaderLine("CSType: ", PMString("CS5"));
}

void QLUIStartUpShutDownProvider::PruneDocumentPathList() {
    ISession* session = GetExecutionContextSession();
    if (!session) return;
    InterfacePtr<IWorkspace> workspace(session->QueryWorkspace());
    InterfacePtr<IQLDocumentPathList> stored(workspace, UseDefaultIID());
    if (!stored) return;
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kQLSetDocumentPathListCmdBoss));
    InterfacePtr<IQLDocumentPathList> kept(command, UseDefaultIID());
    if (!command || !kept) return;
    for (const QLDocumentPathEntry& entry : stored->GetPaths())
        if (FileUtils::DoesFileExist(FileUtils::PMStringToIDFile(entry.path))) kept->AddPath(entry);
    command->SetItemList(UIDList(::GetUIDRef(workspace)));
    CmdUtils::ProcessCommand(command);
}
