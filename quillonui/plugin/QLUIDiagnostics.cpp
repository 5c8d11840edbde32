/*
 * Implements IQLDiagnostics on the session boss so that the headless host can inspect and drive
 * the plug-in. Project trees are built from the cached projects XML into a temporary node index
 * and written out through QLTreeDump, while the panel's own tree is read from the live panel data
 * model. Server calls each use a fresh QLConnection with the server settings read from the
 * workspace. Uploads stage their order in QLUploadHandOff before running on QLUploadWorker, and
 * their progress is read back from the shared upload globals and QLUploadJudge.
 */
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/sdk/IControlView.h"
#include "host/sdk/IDocument.h"
#include "host/sdk/ISession.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/ObjectModel.h"
#include "quillonui/plugin/IQLDiagnostics.h"
#include "quillonui/plugin/QLUIDiagnostics.h"
#include "quillonui/plugin/QLUIFactoryTable.h"
#include "quillonui/panel/IQLPanelDataModel.h"
#include "quillonui/activity/QLActiveMapper.h"
#include "quillonui/net/QLConnection.h"
#include "quillonui/net/QLUploadHandOff.h"
#include "quillonui/net/QLUploadOrder.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"
#include "quillonui/QLPanel/QLPanelNodeID.h"
#include "quillonui/common/QLPathUtils.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "quillonui/xml/QLTreeDump.h"
#include "quillonui/outbox/QLOutbox.h"
#include "quillonui/prefs/QLPrefsUtils.h"
#include "quillonui/send/QLSendEvents.h"
#include "quillonui/send/QLUploadJudge.h"
#include "quillonui/send/QLUploadWorker.h"
#include "quillonui/xml/QLParsedProjects.h"
#include "quillonui/xml/QLXmlDataHandling.h"
#include "quillonui/settings/QLServerSettings.h"
#include "quillonui/settings/QLWorkspace.h"
#include "store/api/IQLSettings.h"

// Offers the headless host the projects tree the plug-in builds, the server
// requests and the uploads.
class QLUIDiagnostics : public CPMUnknown<IQLDiagnostics> {
public:
    explicit QLUIDiagnostics(Boss* boss) : CPMUnknown<IQLDiagnostics>(boss) {}

    // IQLDiagnostics
    std::string DumpProjectTree(const PMString& path) override;
    void WriteProjectTree(const PMString& path, const std::function<void(const std::string& line)>& sink) override;
    PMString GetCachedProjectsPath() override;
    bool16 DownloadProjects(int16& authenticated) override;
    void ChangeStatus(int32 projectID, const PMString& pageNumbers, const PMString& statusID) override;
    int32 CreateNewProject(int32 projectGroupID, const PMString& pageNumbers, const PMString& projectName) override;
    bool16 StartUpload(const UploadRequest& request) override;
    UploadState GetUploadState() override;
    bool16 IsUploadSettled() override;
    std::vector<OutboxEntry> GetOutboxEntries() override;
    // QLOutbox decides the result and fills message; this only forwards the call.
    OutboxRetry RetryOutboxEntry(const std::string& id, std::string& message) override {
        return QLOutbox::Retry(id, message);
    }
    bool16 DiscardOutboxEntry(const std::string& id) override { return QLOutbox::Discard(id) ? kTrue : kFalse; }
    // Reports whatever QLUploadWorker::Cancel returns, converted to the host's bool16.
    bool16 CancelUpload() override { return QLUploadWorker::Cancel() ? kTrue : kFalse; }
    std::vector<SendEvent> TakeSendEvents() override { return QLSendEvents::Take(); }
    std::vector<std::string> GetActivityEntries(const UIDRef& document) override;
    bool16 DumpPanelTree(std::string& tree) override;
    PMString GetPageNumberString(const UIDRef& document, int16 form, const PMString& rangeText) override;
    NodeID FindPanelNode(const PMString& path) override;
    std::vector<Implementation> GetImplementations() override;
    bool16 ShowPrefsDialog() override { return QLPrefsUtils::ShowPrefsDialog(); }
};

// The function-local static is built on the first call, so every caller gets the same factory
// object with the same id. Registering and unregistering therefore name one implementation.
const ImplementationFactory& QLUIDiagnosticsFactory() {
    static const ImplementationFactory factory = MakeFactory<QLUIDiagnostics>(kQLUIDiagnosticsImpl, "kQLUIDiagnosticsImpl");
    return factory;
}

namespace {

// Owns the records of a node index for the length of one dump.
class NodeIndexOwner {
public:
    // Deletes every record the index points to, including the root placed there by
    // WriteProjectTree. Each unique_ptr takes one pointer and frees it at the end of its
    // iteration.
    ~NodeIndexOwner() {
        for (auto& entry : index_) std::unique_ptr<QLPanelNodeData> owned(entry.second);
    }
    QLPanelNodeIndex& Get() { return index_; }

private:
    // Maps a node's project ID to a raw pointer to its record. The records belong to this owner,
    // not to the map.
    QLPanelNodeIndex index_;
};

}  // namespace

// Joins the lines exactly as the sink receives them, without adding any separator.
std::string QLUIDiagnostics::DumpProjectTree(const PMString& path) {
    std::string tree;
    WriteProjectTree(path, [&tree](const std::string& line) { tree += line; });
    return tree;
}

void QLUIDiagnostics::WriteProjectTree(const PMString& path, const std::function<void(const std::string& line)>& sink) {
    NodeIndexOwner owner;
    QLPanelNodeIndex& index = owner.Get();
    // The root is built under a unique_ptr and released into the index only when it is inserted,
    // so the owner deletes it together with the nodes built under it.
    auto root = std::make_unique<QLPanelNodeData>();
    root->SetData(PMString("Root"), -1, false, -1);
    // The raw pointer is taken before release(), because the index holds the only owning reference
    // afterwards.
    QLPanelNodeData* rootRecord = root.get();
    index.emplace(-1, root.release());

    QLXmlDataHandling reader;
    // The cached document a download has just written comes parsed.
    if (std::unique_ptr<QLXmlDataHandling> parsed = QLParsedProjects::Take(path.GetUTF8String()))
        reader.AdoptParse(*parsed, path.GetUTF8String());
    else
        reader.ScanProjectsDocument(path.GetUTF8String());
    reader.SetNodeCounter(0);
    // A failed parse builds nothing, so the dump then shows only the root record.
    if (!reader.IsParseFailed()) reader.BuildTreeReleasingDocument(rootRecord, index);
    // Runs on both paths, whether or not a tree was built.
    reader.ReleaseDocument();
    QLTreeDump::Write(
        *rootRecord,
        [&index](const QLPanelNodeData& copy) -> const QLPanelNodeData* {
            // Maps a node copy back to its record in the index by project ID; an ID missing from
            // the index yields nullptr.
            const auto indexed = index.find(copy.GetProjectID());
            return indexed != index.end() ? indexed->second : nullptr;
        },
        sink);
}

// Returns kFalse only when the panel's data model cannot be reached. A model without a root still
// returns kTrue, with the tree left empty.
bool16 QLUIDiagnostics::DumpPanelTree(std::string& tree) {
    tree.clear();
    InterfacePtr<IControlView> view(QLPanelUtils::GetWidgetOnPanel(kQLUIPanelWidgetID, kQLUIPanelTreeViewWidgetID));
    InterfacePtr<IQLPanelDataModel> model(view, UseDefaultIID());
    if (!model) return kFalse;
    const QLPanelNodeData* root = model->GetNode(model->GetRootID());
    if (root)
        tree = QLTreeDump::Dump(*root, [&model](const QLPanelNodeData& copy) -> const QLPanelNodeData* {
            return model->GetNode(copy.GetProjectID());
        });
    return kTrue;
}

// Resolves the UIDRef to its IDocument and lets QLPanelUtils build the page-number string for the
// given form and range text.
PMString QLUIDiagnostics::GetPageNumberString(const UIDRef& document, int16 form, const PMString& rangeText) {
    InterfacePtr<IDocument> doc(document, UseDefaultIID());
    return QLPanelUtils::GetPageNumberString(doc, form, rangeText);
}

// Accepts three forms: "id=N" finds a project node by its XML ID, "group=N" finds a group node,
// and anything else is read as a slash-separated path of node names starting below the root. Any
// failure returns an empty NodeID.
NodeID QLUIDiagnostics::FindPanelNode(const PMString& path) {
    InterfacePtr<IControlView> view(QLPanelUtils::GetWidgetOnPanel(kQLUIPanelWidgetID, kQLUIPanelTreeViewWidgetID));
    InterfacePtr<IQLPanelDataModel> model(view, UseDefaultIID());
    const std::string& text = path.GetUTF8String();
    if (!model || !model->GetNode(model->GetRootID()) || text.empty()) return NodeID();
    // rfind with position 0 is a prefix test, so "xid=5" does not count as the id form.
    const bool byProject = text.rfind("id=", 0) == 0;
    const bool byGroup = text.rfind("group=", 0) == 0;
    if (byProject || byGroup) {
        // 3 and 6 are the lengths of "id=" and "group=".
        const std::string number = text.substr(byProject ? 3 : 6);
        char* end = nullptr;
        errno = 0;
        const long id = std::strtol(number.c_str(), &end, 10);
        // Rejects an empty number, trailing characters, a long overflow and values outside int32.
        // For example, "id=12x" leaves end pointing at 'x', and "group=" leaves number empty.
        if (number.empty() || *end != '\0' || errno != 0 || id < INT32_MIN || id > INT32_MAX) return NodeID();
        const QLPanelNodeData* record = byProject ? model->GetNodeByXMLID(static_cast<int32>(id))
                                                  : model->GetGroupNodeByXMLID(static_cast<int32>(id));
        // The root itself never counts as a found node.
        if (!record || record->GetProjectID() == model->GetRootID()) return NodeID();
        return NodeID(new QLPanelNodeID(record->GetProjectID()));
    }
    // Walks one path segment per level. "News/Sports" looks for "News" among the root's children,
    // then for "Sports" among that node's children.
    int32 current = model->GetRootID();
    for (size_t start = 0;;) {
        const size_t slash = text.find('/', start);
        const std::string name = text.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        int32 found = -1;
        // When several children share a name, the first one wins, because the loop stops as soon
        // as found is set.
        for (int32 i = 0; i < model->GetChildCount(current) && found == -1; ++i) {
            const int32 child = model->GetNthChildID(current, i);
            const QLPanelNodeData* record = model->GetNode(child);
            if (record && record->GetNodeName().GetUTF8String() == name) found = child;
        }
        if (found == -1) return NodeID();
        current = found;
        // The last segment has no slash after it, so the node it names is the result.
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return NodeID(new QLPanelNodeID(current));
}

PMString QLUIDiagnostics::GetCachedProjectsPath() {
    PMString path;
    QLPathUtils::GetQLProjectsFilePath(path);
    return path;
}

// Without server settings it returns kFalse and leaves authenticated unchanged.
bool16 QLUIDiagnostics::DownloadProjects(int16& authenticated) {
    const std::optional<QLServerSettings> server = QLServerSettings::ReadWorkspace();
    if (!server) return kFalse;
    QLConnection connection;
    return connection.GetProjectsData(*server, authenticated);
}

// Without server settings nothing is sent and nothing is reported.
void QLUIDiagnostics::ChangeStatus(int32 projectID, const PMString& pageNumbers, const PMString& statusID) {
    const std::optional<QLServerSettings> server = QLServerSettings::ReadWorkspace();
    if (!server) return;
    QLConnection connection;
    connection.ChangeStatus(*server, projectID, pageNumbers, statusID);
}

int32 QLUIDiagnostics::CreateNewProject(int32 projectGroupID, const PMString& pageNumbers,
                                        const PMString& projectName) {
    const std::optional<QLServerSettings> server = QLServerSettings::ReadWorkspace();
    // -1 is the result when no server settings exist.
    if (!server) return -1;
    QLConnection connection;
    return connection.CreateNewProject(*server, projectGroupID, pageNumbers, projectName);
}

bool16 QLUIDiagnostics::StartUpload(const UploadRequest& request) {
    // Refuses the upload while sending is not allowed or while another upload is running on the
    // worker.
    if (!g_sendToAllowed.load() || QLUploadWorker::IsRunning()) return kFalse;
    InterfacePtr<IQLSettings> s = QLWorkspace::QuerySettings();
    if (!s) return kFalse;

    const bool http = request.kind == UploadRequest::kHTTP;
    // The order is staged before the worker starts, because the HTTP branch reads the PDF path and
    // the address back from QLUploadHandOff.
    QLUploadHandOff::Stage(http ? QLUploadOrder::ToQuillon(QLServerSettings::Read(*s), request.file, request.projectID,
                                                            request.statusID, request.pageNumbers)
                                : QLUploadOrder::ToFTP(*s, request.url, request.file));
    // On the worker of the plug-in's sends: one upload at a time, and the
    // same stop at shut-down. Not a send's upload: its end is not reported.
    const bool started = QLUploadWorker::Start([http] {
        {
            // The inner block destroys the connection before the flag below is set.
            QLConnection connection;
            if (http)
                connection.UploadPDFToServer(QLUploadHandOff::PdfPath(), QLUploadHandOff::Address());
            else
                connection.UploadPDFToFTPServer();
        }
        // Sending is allowed again once the upload returns, whatever its outcome.
        g_sendToAllowed = true;
    });
    return started ? kTrue : kFalse;
}

// Takes a snapshot of the shared upload atomics; each value is loaded separately.
IQLDiagnostics::UploadState QLUIDiagnostics::GetUploadState() {
    UploadState state;
    state.running = QLUploadWorker::IsRunning();
    state.percent = g_UploadPercent.load();
    state.httpFailed = g_UploadError.load();
    state.ftpCode = g_FTPUploadError.load();
    state.cancelled = g_UploadCancelled.load();
    state.bytesDone = g_UploadBytesDone.load();
    state.bytesTotal = g_UploadBytesTotal.load();
    // The outcome is judged only once no upload is running; while one runs, outcome keeps its
    // default.
    if (!state.running) state.outcome = QLUploadJudge::Judge(QLUploadJudge::Read()).outcome;
    return state;
}

bool16 QLUIDiagnostics::IsUploadSettled() { return QLUploadJudge::Settled(QLUploadJudge::Read()) ? kTrue : kFalse; }

// Copies each outbox entry's id and record fields into the interface's plain struct.
std::vector<IQLDiagnostics::OutboxEntry> QLUIDiagnostics::GetOutboxEntries() {
    std::vector<OutboxEntry> list;
    for (const QLOutbox::Entry& e : QLOutbox::List())
        list.push_back({e.id, e.record.target, e.record.fileName, e.record.reason, e.record.address});
    return list;
}

std::vector<std::string> QLUIDiagnostics::GetActivityEntries(const UIDRef& document) {
    std::vector<std::string> entries;
    for (const PMString& entry : QLActiveMapper::QLActiveMapperFactory()->GetEntries(document))
        entries.push_back(entry.GetUTF8String());
    return entries;
}

// Lists the implementations in the factory table's registration order, with the host base each one
// fills.
std::vector<IQLDiagnostics::Implementation> QLUIDiagnostics::GetImplementations() {
    std::vector<Implementation> list;
    for (const QLUIFactoryTable::Entry& e : QLUIFactoryTable::Entries()) {
        const ImplementationFactory& f = e.record->GetFactory();
        // A null factory name becomes an empty string. The ID is given as an offset from
        // kQLUIPrefix, computed in int64.
        list.push_back({f.name ? f.name : "", static_cast<int64>(f.id.Get()) - static_cast<int64>(kQLUIPrefix), e.base});
    }
    return list;
}
