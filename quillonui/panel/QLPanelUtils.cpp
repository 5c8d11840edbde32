#include "quillonui/panel/QLPanelUtils.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/sdk/CAlert.h"
#include "host/sdk/DocumentCommands.h"
#include "host/sdk/ErrorUtils.h"
#include "host/sdk/FileUtils.h"
#include "host/sdk/IActiveContext.h"
#include "host/sdk/IControlView.h"
#include "host/sdk/IDialog.h"
#include "host/sdk/IDialogMgr.h"
#include "host/sdk/IDocument.h"
#include "host/sdk/IDocumentList.h"
#include "host/sdk/IPageList.h"
#include "host/sdk/IPanelControlData.h"
#include "host/sdk/ISession.h"
#include "host/sdk/ITreeViewController.h"
#include "host/sdk/ITreeViewMgr.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/NodeIDUtils.h"
#include "host/sdk/PalettePanelUtils.h"
#include "host/sdk/PlatformEncoding.h"
#include "host/sdk/SDKFileSaveChooser.h"
#include "host/sdk/SystemUtils.h"
#include "host/sdk/UIServices.h"
#include "quillonui/panel/IQLPanelDataModel.h"
#include "quillonui/net/QLConnection.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"
#include "quillonui/QLPanel/QLPanelNodeID.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/plugin/QLUIPlugIn.h"
#include "quillonui/xml/QLXmlDataHandling.h"
#include "store/api/IQLDocumentData.h"
#include "store/api/IQLSettings.h"

namespace {

constexpr uint64_t kBytesPerGigabyte = 1073741824;  // 2 to the 30th

// The whole content of a small system file; nullopt when it cannot be read.
std::optional<std::string> ReadSystemFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

// The machine's model name: the firmware's product name, else the device
// tree's model (which ends in a NUL).
std::optional<std::string> ReadHardwareModel() {
    for (const char* path : {"/sys/class/dmi/id/product_name", "/proc/device-tree/model"}) {
        std::optional<std::string> text = ReadSystemFile(path);
        if (!text) continue;
        while (!text->empty() && (text->back() == '\0' || text->back() == '\n' || text->back() == ' '))
            text->pop_back();
        if (!text->empty()) return text;
    }
    return std::nullopt;
}

// The current user's full name: the password database's GECOS field up to
// its first comma.
std::string ReadFullName() {
    const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    struct passwd pw {};
    struct passwd* found = nullptr;
    while (::getpwuid_r(::getuid(), &pw, buffer.data(), buffer.size(), &found) == ERANGE)
        buffer.resize(buffer.size() * 2);
    if (!found || !found->pw_gecos) return {};
    std::string gecos(found->pw_gecos);
    return gecos.substr(0, gecos.find(','));
}

std::string ReadHostName() {
    // Host names are at most HOST_NAME_MAX bytes; one more keeps the end.
    std::vector<char> buffer(HOST_NAME_MAX + 2, '\0');
    if (::gethostname(buffer.data(), buffer.size() - 1) != 0) return {};
    return std::string(buffer.data());
}

}  // namespace

PMString QLPanelUtils::GetQuillonFolderPath() {
    PMString path;
    path.SetTranslatable(false);
    const std::string support = SystemUtils::GetUserApplicationSupportFolder();
    if (support.empty()) return path;
    path.Append(std::string_view(support));
    path.Append("/Quillon");
    FileUtils::CreateFolderIfNeeded(FileUtils::PMStringToIDFile(path));
    return path;
}

bool16 QLPanelUtils::GetQLProjectsFilePath(PMString& path) {
    const PMString folder = GetQuillonFolderPath();
    path = folder;
    path.SetTranslatable(false);
    if (folder.IsEmpty()) return kFalse;
    path.Append("/projects.xml");
    return FileUtils::DoesFileExist(FileUtils::PMStringToIDFile(path)) ? kTrue : kFalse;
}

bool16 QLPanelUtils::GetAsMacPath(const char* posixPath, std::string* nativePath) {
    if (!posixPath || !nativePath) return kFalse;
    nativePath->assign(posixPath);
    return kTrue;
}

bool16 QLPanelUtils::GetAsUnixPath(const char* nativePath, std::string* posixPath) {
    if (!nativePath || !posixPath) return kFalse;
    posixPath->assign(nativePath);
    return kTrue;
}

void QLPanelUtils::GetStatusCodesInfo(K2Vector<StatusCodeInfo>& list) {
    PMString path;
    if (!GetQLProjectsFilePath(path)) return;
    QLXmlDataHandling reader;
    reader.InitializeDOMnode(path.GetUTF8String());
    if (!reader.IsParseFailed()) reader.GetStatusCodesInfo(list);
}

void QLPanelUtils::GetRelinkPaths(QLRelinkPaths& pairs) {
    PMString path;
    if (!GetQLProjectsFilePath(path)) return;
    QLXmlDataHandling reader;
    reader.InitializeDOMnode(path.GetUTF8String());
    if (!reader.IsParseFailed()) reader.GetRelinkPaths(pairs);
}

void QLPanelUtils::GetCreateProjects(int16& allowed) {
    PMString path;
    if (!GetQLProjectsFilePath(path)) return;
    QLXmlDataHandling reader;
    reader.InitializeDOMnode(path.GetUTF8String());
    if (!reader.IsParseFailed()) reader.GetCreateProjects(allowed);
}

QLPanelUtils::SystemFacts QLPanelUtils::ReadSystemFacts() {
    SystemFacts facts;
    facts.hardwareModel = ReadHardwareModel();
    facts.fullName = ReadFullName();
    facts.hostName = ReadHostName();
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    if (pages > 0 && pageSize > 0) facts.physicalMemory = static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
    const long processors = ::sysconf(_SC_NPROCESSORS_ONLN);
    if (processors > 0) facts.processorCount = processors;
    return facts;
}

void QLPanelUtils::GetSystemOSInfo(PMString& os) {
    SystemFacts facts;
    facts.hardwareModel = ReadHardwareModel();
    GetSystemOSInfo(os, facts);
}

void QLPanelUtils::GetSystemOSInfo(PMString& os, const SystemFacts& facts) {
    os.Append(facts.hardwareModel ? std::string_view(*facts.hardwareModel) : "Unknown Mac Operating System");
}

void QLPanelUtils::GetSystemDetails(PMString& user, PMString& workstation, PMString& processor, PMString& memory,
                                    PMString& screen) {
    GetSystemDetails(ReadSystemFacts(), user, workstation, processor, memory, screen);
}

void QLPanelUtils::GetSystemDetails(const SystemFacts& facts, PMString& user, PMString& workstation,
                                    PMString& processor, PMString& memory, PMString& screen) {
    user.Append(facts.fullName.empty() ? std::string_view("UserName can't be identified") : facts.fullName);
    workstation.Append(facts.hostName.empty() ? std::string_view("WorkStation can't be identified")
                                              : facts.hostName);
    if (facts.physicalMemory) {
        memory.AppendNumber(static_cast<int64>(*facts.physicalMemory / kBytesPerGigabyte));
        memory.Append(" GB");
    } else {
        memory.Append("Unable to get the RAM size");
    }
    processor.Append("Unable to determine the processor name");
    processor.Append(", No. of Processors = ");
    if (facts.processorCount)
        processor.AppendNumber(*facts.processorCount);
    else
        processor.Append("Unable to get processor count");
    processor.Append(", Speed = ");
    processor.Append("speed can't be detected");
    screen.Append("Not able to detect the screen resolution");
}

std::string QLPanelUtils::GetSystemEncodedString(std::string_view utf8) { return PlatformEncoding::FromUTF8(utf8); }

std::string QLPanelUtils::PMStringToUTF8(const PMString& text) { return text.GetUTF8String(); }

std::string QLPanelUtils::GetXercesCompatibleString(const PMString& text) { return text.GetUTF8String(); }

// The Projects panel's functions (reaching the panel and its tree, refresh,
// button states, revealing a project, the ways a send starts) and the
// page-list text.
namespace {

// The Projects panel's tree view, or null.
InterfacePtr<IControlView> TreeView() {
    return InterfacePtr<IControlView>(QLPanelUtils::GetWidgetOnPanel(kQLUIPanelWidgetID, kQLUIPanelTreeViewWidgetID));
}

// The model's record of the selected tree node (the first selected one), not
// copied; null when no plug-in node is selected. Valid until the next
// rebuild of the tree.
const QLPanelNodeData* SelectedRecord() {
    InterfacePtr<IControlView> tree = TreeView();
    InterfacePtr<ITreeViewController> controller(tree, UseDefaultIID());
    InterfacePtr<IQLPanelDataModel> model(tree, UseDefaultIID());
    if (!controller || !model) return nullptr;
    std::vector<NodeID> selected;
    controller->GetSelectedItems(selected);
    if (selected.empty()) return nullptr;
    const NodeID& first = selected.front();
    if (!first || !(first->GetNodeType() == kQLUINodeIDNodeType)) return nullptr;
    return model->GetNode(static_cast<const QLPanelNodeID*>(first.get())->GetNodeNumber());
}

InterfacePtr<IQLSettings> WorkspaceSettings() {
    ISession* session = GetExecutionContextSession();
    if (!session) return {};
    InterfacePtr<IWorkspace> workspace(session->QueryWorkspace());
    return InterfacePtr<IQLSettings>(workspace, UseDefaultIID());
}

UIDRef FrontDocument() {
    InterfacePtr<IDocumentList> documents(GetExecutionContextSession(), UseDefaultIID());
    return documents ? documents->GetFrontDocument() : UIDRef::gNull;
}

PMString Literal(const char* text) {
    PMString s(text);
    s.SetTranslatable(false);
    return s;
}

// The question before a send saves the document; true for "Yes".
bool AskToSave() {
    return CAlert::ModalAlert(Literal("Before sending to Quillon, you need to save your document. Do you want to "
                                      "save and continue sending to Quillon?"),
                              Literal("Yes"), Literal("No"), PMString(), CAlert::kOKButton,
                              CAlert::eQuestionIcon) == CAlert::kOKButton;
}

// Makes one of the plug-in's dialogs from its resource as a movable modal
// dialog and opens it.
void OpenDialog(RsrcID resource) {
    InterfacePtr<IDialogMgr> dialogs(UIServices::QueryDialogMgr());
    if (!dialogs) return;
    InterfacePtr<IDialog> dialog(
        dialogs->CreateNewDialog(RsrcSpec{QLUIPlugIn::Instance().GetPluginID(), resource}, IDialog::kMovableModal));
    if (dialog) dialog->Open();
}

}  // namespace

IControlView* QLPanelUtils::GetWidgetOnPanel(WidgetID panelWidgetID, WidgetID widgetID) {
    InterfacePtr<IControlView> panel(PalettePanelUtils::QueryPanelByWidgetID(panelWidgetID));
    InterfacePtr<IPanelControlData> widgets(panel, UseDefaultIID());
    IControlView* widget = widgets ? widgets->FindWidget(widgetID, IPanelControlData::kSearchAllDepth) : nullptr;
    if (widget) widget->AddRef();
    return widget;
}

bool16 QLPanelUtils::GetNodeData(QLPanelNodeData& record) {
    const QLPanelNodeData* selected = SelectedRecord();
    if (!selected) return kFalse;
    record = *selected;
    return kTrue;
}

PMString QLPanelUtils::GetProjectNameFromDocument(IDocument* document) {
    PMString name;
    if (!document) return name;
    InterfacePtr<IQLDocumentData> data(document, UseDefaultIID());
    if (!data || data->GetProjectID() == -1) return name;
    const int32 project = data->GetProjectID();
    InterfacePtr<IQLPanelDataModel> model(TreeView(), UseDefaultIID());
    if (!model || !model->IsValidProjectID(project)) return name;
    if (const QLPanelNodeData* record = model->GetNodeByXMLID(project)) name = record->GetNodeName();
    return name;
}

void QLPanelUtils::RefreshPanel() {
    InterfacePtr<IQLSettings> settings = WorkspaceSettings();
    if (!settings) return;
    {
        // Whatever the download gives, the tree is rebuilt from the cached
        // document there is.
        int16 authenticated = 0;
        QLConnection connection;
        connection.GetProjectsData(settings->GetUserName(), settings->GetPassword(), settings->GetServerURL(),
                                   authenticated, settings->GetUseProxy(), settings->GetProxyAddress(),
                                   settings->GetProxyPort(), settings->GetProxyAuthentication(),
                                   settings->GetProxyUserName(), settings->GetProxyPassword());
    }
    InterfacePtr<IControlView> tree = TreeView();
    InterfacePtr<IQLPanelDataModel> model(tree, UseDefaultIID());
    if (!tree || !model) return;
    model->Rebuild();
    if (InterfacePtr<ITreeViewMgr> rows(tree, UseDefaultIID()); rows) {
        rows->ClearTree();
        rows->ChangeRoot();
    }
    UpdateQLPanelBtnStates();
}

void QLPanelUtils::UpdateQLPanelBtnStates() {
    InterfacePtr<IControlView> upload(GetWidgetOnPanel(kQLUIPanelWidgetID, kQLUIUploadButtonWidgetID));
    InterfacePtr<IControlView> link(GetWidgetOnPanel(kQLUIPanelWidgetID, kQLUILinkButtonWidgetID));
    InterfacePtr<IControlView> log(GetWidgetOnPanel(kQLUIPanelWidgetID, kQLUIGenerateLogButtonWidgetID));
    if (!upload || !link || !log) return;

    // Runs on every selection change and from idle tasks: the record is
    // looked at in place, never copied.
    const QLPanelNodeData* selected = SelectedRecord();
    if (!selected) {
        for (IControlView* button : {upload.get(), link.get(), log.get()})
            if (button->IsEnabled()) button->Disable(kTrue);
        return;
    }
    if (selected->IsProject()) {
        link->Enable(kTrue, kTrue);
        log->Enable(kTrue, kTrue);
    } else {
        link->Disable(kTrue);
        log->Disable(kTrue);
    }
    InterfacePtr<IDocumentList> documents(GetExecutionContextSession(), UseDefaultIID());
    if (documents && documents->GetDocCount() >= 1 && g_sendToAllowed.load())
        upload->Enable(kTrue, kTrue);
    else
        upload->Disable(kTrue);
}

void QLPanelUtils::ScrollToProject(int32 projectServerID) {
    InterfacePtr<IControlView> tree = TreeView();
    InterfacePtr<ITreeViewController> controller(tree, UseDefaultIID());
    InterfacePtr<ITreeViewMgr> rows(tree, UseDefaultIID());
    InterfacePtr<IQLPanelDataModel> model(tree, UseDefaultIID());
    if (!controller || !rows || !model) return;
    if (!model->IsValidProjectID(projectServerID)) return;
    const QLPanelNodeData* record = model->GetNodeByXMLID(projectServerID);
    if (!record) return;
    const NodeID node(new QLPanelNodeID(record->GetProjectID()));
    if (NodeIDUtils::Equal(node, kInvalidNodeID)) return;
    controller->DeselectAll(kTrue);
    if (controller->Select(node, kTrue) == ITreeViewController::kSelectSucceeded)
        rows->ScrollToNode(node, ITreeViewMgr::kScrollIntoView);
}

bool16 QLPanelUtils::SaveDocument() {
    InterfacePtr<IActiveContext> context(UIServices::QueryActiveContext());
    IDocument* document = context ? context->GetContextDocument() : nullptr;
    if (!document) return kFalse;
    const UIDRef doc = ::GetUIDRef(document);

    if (!document->IsSaved()) {
        if (!AskToSave()) return kFalse;
        SDKFileSaveChooser chooser;
        chooser.SetFilename(document->GetName());
        chooser.ShowDialog();
        if (!chooser.IsChosen()) return kFalse;
        DocumentCommands::SaveAs(doc, chooser.GetIDFile(), kFullUI);
        return ErrorUtils::PMGetGlobalErrorCode() == kSuccess ? kTrue : kFalse;
    }
    if (!document->IsModified()) return kTrue;
    if (!AskToSave()) return kFalse;
    DocumentCommands::Save(doc, kFullUI);
    return ErrorUtils::PMGetGlobalErrorCode() == kSuccess ? kTrue : kFalse;
}

void QLPanelUtils::ShowUploadDialog() {
    if (SaveDocument()) OpenDialog(kQLUISendDialogRsrcID);
}

void QLPanelUtils::ShowNewProjectDialog() { OpenDialog(kQLUINewProjectDialogRsrcID); }

void QLPanelUtils::ShowProjectDialog() { OpenDialog(kQLUIProjectDialogRsrcID); }

void QLPanelUtils::HandleUploadButton() {
    const QLPanelNodeData* selected = SelectedRecord();
    if (!selected) return;
    if (selected->IsProject()) {
        ShowUploadDialog();
        return;
    }
    int16 allowed = 0;
    GetCreateProjects(allowed);
    if (allowed == 0) {
        CAlert::InformationAlert(
            Literal("You are not allowed to create new projects, please select an existing project."));
        return;
    }
    InterfacePtr<IDocument> document(FrontDocument(), UseDefaultIID());
    if (!document) return;
    if (GetProjectNameFromDocument(document).IsEmpty())
        ShowNewProjectDialog();
    else
        ShowProjectDialog();
}

PMString QLPanelUtils::GetPageNumberString(IDocument* document, int16 form, const PMString& rangeText) {
    PMString result;
    result.SetTranslatable(false);
    if (!document) return result;
    InterfacePtr<IPageList> pageList(document, UseDefaultIID());
    if (!pageList) return result;
    IDataBase* db = ::GetDataBase(document);

    UIDList pages(db);
    if (rangeText.IsEmpty()) {
        for (int32 i = 0; i < pageList->GetPageCount(); ++i) pages.Append(pageList->GetNthPageUID(i));
    } else {
        pageList->PagesFromRangeText(rangeText, kPageRangeDefaultRules, pages);
    }
    const int32 count = pages.Length();

    PMString all("kAllPagesString");
    all.Translate();

    UIDList run(db);
    int32 lastNumber = 0;
    for (int32 i = 0; i < count; ++i) {
        const UID page = pages[i];
        const PMString plain = pageList->GetPageName(page, kFalse);
        if (form != 0 && !(pageList->GetPageName(page, kTrue) == plain)) {
            // The server gets positions, not prefixed names.
            result = PMString(count == 1 ? "1" : "1-" + std::to_string(count));
            result.SetTranslatable(false);
            return result;
        }
        const int32 number = plain.GetAsNumber();
        if (!run.IsEmpty()) {
            const UID last = run[run.Length() - 1];
            if (pageList->GetPageSection(page) != pageList->GetPageSection(last) || number != lastNumber + 1) {
                const PMString text = pageList->RangeTextOf(run);
                result.Append(text);
                if (!text.IsEmpty()) result.Append(",");
                run = UIDList(db);
            }
        }
        run.Append(page);
        lastNumber = number;
        if (i == count - 1) {
            PMString text = pageList->RangeTextOf(run);
            if (text == all) {
                // The whole document: its first and last plain names.
                text = pageList->GetPageName(pages[0], kFalse);
                if (count >= 2) {
                    text.Append("-");
                    text.Append(plain);
                }
            }
            result.Append(text);
        }
    }
    return result;
}
