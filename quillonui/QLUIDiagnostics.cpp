/*
 * Implements the diagnostics interface that the headless host queries. It parses a projects XML
 * file into a temporary node index and prints that index as an indented tree. It forwards project
 * downloads, status changes and project creation to QLConnection, using the workspace's stored
 * account and proxy settings. Each upload runs on one background thread that StartUpload feeds
 * through globals it fills before the thread starts. running_ and g_sendToAllowed block a new
 * upload until that thread clears them, and GetUploadState reads the progress globals, which are
 * reset before each upload.
 */
#include <atomic>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "host/sdk/ISession.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/ObjectModel.h"
#include "quillonui/IQLDiagnostics.h"
#include "quillonui/QLConnection.h"
#include "quillonui/QLGlobals.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"
#include "quillonui/QLPanelUtils.h"
#include "quillonui/QLUIFactoryList.h"
#include "quillonui/QLXmlDataHandling.h"
#include "store/api/IQLSettings.h"

// Offers the headless host the projects tree the plug-in builds, the server
// requests and the uploads.
class QLUIDiagnostics : public CPMUnknown<IQLDiagnostics> {
public:
    explicit QLUIDiagnostics(Boss* boss) : CPMUnknown<IQLDiagnostics>(boss) {}
    ~QLUIDiagnostics() override;
    QLUIDiagnostics(const QLUIDiagnostics&) = delete;
    QLUIDiagnostics& operator=(const QLUIDiagnostics&) = delete;

    // IQLDiagnostics
    std::string DumpProjectTree(const PMString& path) override;
    PMString GetCachedProjectsPath() override;
    bool16 DownloadProjects(int16& authenticated) override;
    void ChangeStatus(int32 projectID, const PMString& pageNumbers, const PMString& statusID) override;
    int32 CreateNewProject(int32 projectGroupID, const PMString& pageNumbers, const PMString& projectName) override;
    bool16 StartUpload(const UploadRequest& request) override;
    UploadState GetUploadState() override;

private:
    // The worker of the last upload; joined before the next starts and when
    // this object goes, so it never outlives the plug-in.
    std::thread worker_;
    // Set just before the worker starts and cleared when the worker finishes or thread creation
    // fails; StartUpload refuses a new upload while it is true.
    std::atomic<bool> running_{false};
};

// Ties this class to kQLUIDiagnosticsImpl, the implementation that QLUIResources adds to the
// session boss under IID_IQLDIAGNOSTICS.
QLUI_DEFINE_FACTORY(QLUIDiagnostics, kQLUIDiagnosticsImpl);

namespace {

// The workspace's settings, or null.
InterfacePtr<IQLSettings> WorkspaceSettings() {
    // A missing session, or a workspace without the settings interface, yields a null pointer, and
    // each caller here checks for it before use.
    ISession* session = GetExecutionContextSession();
    if (!session) return {};
    InterfacePtr<IWorkspace> workspace(session->QueryWorkspace());
    return InterfacePtr<IQLSettings>(workspace, UseDefaultIID());
}

// Owns the records of a node index for the length of one dump.
class NodeIndexOwner {
public:
    ~NodeIndexOwner() {
        // The index holds raw pointers, so each one is wrapped in a unique_ptr that deletes it at
        // the end of the loop body; every record the parse added, root included, is freed on any
        // return path.
        for (auto& entry : index_) std::unique_ptr<QLPanelNodeData> owned(entry.second);
    }
    QLPanelNodeIndex& Get() { return index_; }

private:
    QLPanelNodeIndex index_;
};

// Writes one line per node. The root (depth 0) shows only its name. Other nodes get P or G, the
// XML id and the node number, and projects also list their status ids and page ranges, e.g. "  P
// Ad [id=12 node=3] status=1,4 pages=1-2,5-5".
void AppendRecordLine(std::string& out, const QLPanelNodeData& record, size_t depth) {
    out.append(2 * depth, ' ');
    if (depth == 0) {
        out += record.GetNodeName().GetUTF8String();
        out += '\n';
        return;
    }
    out += record.IsProject() ? "P " : "G ";
    out += record.GetNodeName().GetUTF8String();
    out += " [id=" + std::to_string(record.GetProjectXMLID()) + " node=" + std::to_string(record.GetProjectID()) + "]";
    if (record.IsProject()) {
        out += " status=";
        for (int32 i = 0; i < record.StatusCount(); ++i) {
            if (i) out += ',';
            out += std::to_string(record.GetNthStatus(i).id);
        }
        out += " pages=";
        for (int32 i = 0; i < record.PageInfoCount(); ++i) {
            if (i) out += ',';
            const PageInfo& range = record.GetNthPageInfo(i);
            out += std::to_string(range.firstPage) + "-" + std::to_string(range.lastPage);
        }
    }
    out += '\n';
}

// One line per node, depth first in display order. A child copy leads to its
// indexed record, which holds the node's own children.
std::string DumpTree(const QLPanelNodeData& root, const QLPanelNodeIndex& index) {
    std::string out;
    // An explicit stack of record and depth replaces recursion.
    std::vector<std::pair<const QLPanelNodeData*, size_t>> pending{{&root, 0}};
    while (!pending.empty()) {
        const auto [record, depth] = pending.back();
        pending.pop_back();
        AppendRecordLine(out, *record, depth);
        // Children are pushed last to first, so the first child is popped, and printed, first.
        for (int32 i = record->ChildCount() - 1; i >= 0; --i) {
            const QLPanelNodeData& copy = record->GetNthChild(i);
            const auto indexed = index.find(copy.GetProjectID());
            // A child with no index entry under its node number is printed from its copy, so any
            // children it has come from the copy as well.
            pending.emplace_back(indexed != index.end() ? indexed->second : &copy, depth + 1);
        }
    }
    return out;
}

}  // namespace

std::string QLUIDiagnostics::DumpProjectTree(const PMString& path) {
    // Declared before the reader and the dump, so it frees every record only after the dump string
    // has been built.
    NodeIndexOwner owner;
    QLPanelNodeIndex& index = owner.Get();
    auto root = std::make_unique<QLPanelNodeData>();
    // The root uses -1 as its key in the index and is printed by name only.
    root->SetData(PMString("Root"), -1, false, -1);
    QLPanelNodeData* rootRecord = root.get();
    // Ownership passes to the index, and so to owner, at this point; rootRecord stays valid until
    // owner is destroyed.
    index.emplace(-1, root.release());

    QLXmlDataHandling reader;
    reader.InitializeDOMnode(path.GetUTF8String());
    reader.SetNodeCounter(0);
    // On a failed parse, only the root line is printed.
    if (!reader.IsParseFailed()) reader.UpdateChildInfo(rootRecord, index);
    return DumpTree(*rootRecord, index);
}

QLUIDiagnostics::~QLUIDiagnostics() {
    // Waits for an upload still running; destroying a joinable std::thread would call
    // std::terminate.
    if (worker_.joinable()) worker_.join();
}

PMString QLUIDiagnostics::GetCachedProjectsPath() {
    PMString path;
    QLPanelUtils::GetQLProjectsFilePath(path);
    return path;
}

bool16 QLUIDiagnostics::DownloadProjects(int16& authenticated) {
    InterfacePtr<IQLSettings> s = WorkspaceSettings();
    // Without settings, no request is made and authenticated is left unchanged.
    if (!s) return kFalse;
    QLConnection connection;
    return connection.GetProjectsData(s->GetUserName(), s->GetPassword(), s->GetServerURL(), authenticated,
                                      s->GetUseProxy(), s->GetProxyAddress(), s->GetProxyPort(),
                                      s->GetProxyAuthentication(), s->GetProxyUserName(), s->GetProxyPassword());
}

void QLUIDiagnostics::ChangeStatus(int32 projectID, const PMString& pageNumbers, const PMString& statusID) {
    InterfacePtr<IQLSettings> s = WorkspaceSettings();
    if (!s) return;
    QLConnection connection;
    connection.ChangeStatus(s->GetUserName(), s->GetPassword(), s->GetServerURL(), s->GetUseProxy(),
                            s->GetProxyAddress(), s->GetProxyPort(), s->GetProxyAuthentication(),
                            s->GetProxyUserName(), s->GetProxyPassword(), projectID, pageNumbers, statusID);
}

int32 QLUIDiagnostics::CreateNewProject(int32 projectGroupID, const PMString& pageNumbers,
                                        const PMString& projectName) {
    InterfacePtr<IQLSettings> s = WorkspaceSettings();
    // -1 tells the caller that no request was made.
    if (!s) return -1;
    QLConnection connection;
    return connection.CreateNewProject(s->GetUserName(), s->GetPassword(), s->GetServerURL(), s->GetUseProxy(),
                                       s->GetProxyAddress(), s->GetProxyPort(), s->GetProxyAuthentication(),
                                       s->GetProxyUserName(), s->GetProxyPassword(), projectGroupID, pageNumbers,
                                       projectName);
}

bool16 QLUIDiagnostics::StartUpload(const UploadRequest& request) {
    // Refuses while an upload runs or while g_sendToAllowed is off; the worker turns both back at
    // its end.
    if (running_.load() || !g_sendToAllowed.load()) return kFalse;
    // A finished worker is still joinable and must be joined first, because assigning a new thread
    // to a joinable worker_ calls std::terminate.
    if (worker_.joinable()) worker_.join();
    InterfacePtr<IQLSettings> s = WorkspaceSettings();
    if (!s) return kFalse;

    // The upload inputs, written before the worker starts and not touched
    // while it runs.
    std::string serverURL;
    // HTTP uploads take the server URL and the account and proxy settings; other kinds take the
    // request's URL and file and the FTP account.
    if (request.kind == UploadRequest::kHTTP) {
        serverURL = s->GetServerURL().GetUTF8String();
        // Proxy address and port, and proxy user and password, are each joined with ":" into one
        // entry; e.g. port 8080 gives "<address>:8080".
        g_QLDetailsVector = {
            s->GetUserName().GetUTF8String(),
            s->GetPassword().GetUTF8String(),
            request.projectID,
            request.statusID,
            request.pageNumbers,
            s->GetProxyAddress().GetUTF8String() + ":" + std::to_string(s->GetProxyPort()),
            s->GetProxyUserName().GetUTF8String() + ":" + s->GetProxyPassword().GetUTF8String(),
        };
        g_UseProxy = s->GetUseProxy();
        g_ProxyAuthentication = s->GetProxyAuthentication();
    } else {
        g_FTPDetailsVector = {request.url, request.file, s->GetFTPUserName().GetUTF8String(),
                              s->GetFTPPassword().GetUTF8String()};
        g_FTPAuthentication = s->GetFTPAuthentication();
        g_FTPActiveMode = s->GetFTPActiveMode();
        g_FTPRetry = false;
    }
    // Progress and error values are reset before the thread starts, so GetUploadState reports this
    // upload's values from the start.
    g_UploadPercent = 0;
    g_UploadError = false;
    g_FTPUploadError = 0;
    // Both flags are set before the thread exists; set afterwards, they could overwrite the
    // worker's own reset at its end and block every later upload.
    g_sendToAllowed = false;
    running_ = true;
    try {
        // The lambda copies kind, file and URL, so it does not depend on request after StartUpload
        // returns; it captures this for running_, which the destructor's join keeps alive.
        worker_ = std::thread([this, kind = request.kind, file = request.file, serverURL] {
            {
                // The connection lives in its own block, so it is destroyed before the flags
                // report the upload as finished.
                QLConnection connection;
                if (kind == UploadRequest::kHTTP)
                    connection.UploadPDFToServer(file, serverURL);
                else
                    connection.UploadPDFToFTPServer();
            }
            g_sendToAllowed = true;
            running_ = false;
        });
    } catch (const std::system_error&) {
        // No thread for the upload: nothing runs.
        g_sendToAllowed = true;
        // Thread creation reports failure with std::system_error; restoring both flags lets a
        // later StartUpload try again, while the globals just written stay as they are.
        running_ = false;
        return kFalse;
    }
    // kTrue means only that the worker started, not that the upload succeeded; GetUploadState
    // tells how it went.
    return kTrue;
}

IQLDiagnostics::UploadState QLUIDiagnostics::GetUploadState() {
    UploadState state;
    // Each value is loaded separately, not as one atomic snapshot of the upload.
    state.running = running_.load();
    state.percent = g_UploadPercent.load();
    state.httpFailed = g_UploadError.load();
    state.ftpCode = g_FTPUploadError.load();
    return state;
}
