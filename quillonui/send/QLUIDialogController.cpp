#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/sdk/CAlert.h"
#include "host/sdk/CDialogController.h"
#include "host/sdk/CmdUtils.h"
#include "host/sdk/ErrorUtils.h"
#include "host/sdk/FileUtils.h"
#include "host/sdk/IActiveContext.h"
#include "host/sdk/IControlView.h"
#include "host/sdk/IDialog.h"
#include "host/sdk/IDocFileHandler.h"
#include "host/sdk/IDocument.h"
#include "host/sdk/IDocumentList.h"
#include "host/sdk/IDropDownListController.h"
#include "host/sdk/IOutputPages.h"
#include "host/sdk/IPDFExportCmdData.h"
#include "host/sdk/IPDFExportPresetList.h"
#include "host/sdk/IPageList.h"
#include "host/sdk/ISession.h"
#include "host/sdk/ISpreadList.h"
#include "host/sdk/IStringListControlData.h"
#include "host/sdk/ITextControlData.h"
#include "host/sdk/ITriStateControlData.h"
#include "host/sdk/IWidgetParent.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/RangeProgressBar.h"
#include "host/sdk/StandardWidgetIDs.h"
#include "host/sdk/UIFlags.h"
#include "quillonui/activity/QLActiveMapper.h"
#include "quillonui/send/QLAllowedPages.h"
#include "quillonui/send/QLFileNameTemplate.h"
#include "quillonui/send/QLSendCheck.h"
#include "quillonui/common/QLFtpUploadDetails.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/common/QLHttpUploadDetails.h"
#include "quillonui/common/QLTextUtils.h"
#include "quillonui/settings/QLSendTarget.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"
#include "quillonui/common/QLPathUtils.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "quillonui/QLPanel/QLStatusChoice.h"
#include "quillonui/common/QLUIFactoryList.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/common/QLWidgetOffset.h"
#include "quillonui/net/QLSendPaths.h"
#include "quillonui/send/QLSendEvents.h"
#include "quillonui/send/QLUploadWorker.h"
#include "quillonui/xml/QLProjectsFileReader.h"
#include "quillonui/xml/QLXmlDataHandling.h"
#include "quillonui/settings/QLWorkspace.h"
#include "store/api/IQLDocumentData.h"
#include "store/api/IQLDocumentPathList.h"
#include "store/api/IQLSettings.h"

// The send dialog's controller: sets the dialog up for the target of the
// settings, checks the chosen pages against the project's page ranges on OK,
// and sends the front document: a PDF exported for the Quillon server, an
// FTP server or a folder, or a job ticket for an InDesign Server hot folder.
class QLUIDialogController : public CDialogController {
public:
    explicit QLUIDialogController(Boss* boss) : CDialogController(boss) {}

    // IDialogController
    void InitializeDialogFields(IActiveContext* context) override;
    WidgetID ValidateDialogFields(IActiveContext* context) override;
    void ApplyDialogFields(IActiveContext* context, const WidgetID& widgetId) override;

private:
    // The steps of the set-up.
    void SetDialogTitle(const PMString& target);
    void InitializePreset();
    void InitializeStatus();
    void InitializeFilename();
    void InitializePages();
    void ResizeDialog(const PMString& target, bool16 showStatus);

    // The steps of the check on OK: the pages the dialog chose, and the
    // check of them against the pages the project allows (the widget to go
    // back to, or kDefaultWidgetId).
    UIDList ChosenPages(const IPageList& pageList, IDataBase* db) const;
    WidgetID CheckChosenPages(const IPageList& pageList, const UIDList& chosen, const QLAllowedPages& allowed) const;
    // The check before sending (QLSendCheck), after the fields' checks:
    // kDefaultWidgetId to send, else the widget to go back to.
    WidgetID CheckBeforeSending(IDocument* document) const;

    // The steps of the send. Before a target's send, TakeHandOff claims the
    // upload hand-off (false: an upload runs and this send would need it);
    // each target's send answers true when it went, having told the user
    // otherwise.
    bool16 TakeHandOff(const PMString& target);
    bool16 SendToQuillonTarget(const IQLSettings& settings, IDocument* document, const PMString& baseName);
    bool16 SendToFolderTarget(const IQLSettings& settings, IDocument* document, const PMString& fileName);
    bool16 SendToIDServerTarget(const IQLSettings& settings, IDocument* document, const PMString& baseName,
                                const PMString& fileName);
    bool16 SendToFTPTarget(const IQLSettings& settings, IDocument* document, const PMString& fileName);
    // Fills the staging texts and the HTTP upload details for the worker.
    void StageHttpUpload(const IQLSettings& settings);
    bool16 ExportPDFToTemp(const PMString& name, std::string& out);
    bool16 ExportAsPDF(const PMString& preset, const PMString& path);
    bool16 SendToFolder(const PMString& folderPath, const PMString& fileName);
    bool16 SendToIDServer(IDocument* document, const PMString& hotFolder, const PMString& documentName,
                          const PMString& fileName, const PMString& projectCode, const PMString& statusID);
    void UpdateDocumentData(IDocument* document);

    // Helpers.
    IControlView* Widget(const WidgetID& id) const { return FindWidget(id, nullptr); }
    // The selected entry of a drop-down, "" when none.
    PMString DropDownText(const WidgetID& id) const;
    bool16 RangeSelected() const {
        return GetSelectedClusterWidget(kQLUIDlgPageClusterWidgetID) == kQLUIDlgRangeRadioWidgetID ? kTrue : kFalse;
    }
    // The status drop-down's selected entry, "" when none.
    PMString StatusText() const;
    // The ids, in decimal and appended in list order, of the status codes of
    // the cached projects document whose name is exactly the status
    // drop-down's text.
    PMString MatchingStatusIDs() const;
    // The selected project's status that the status drop-down shows
    // selected; nothing without a project or a selection.
    std::optional<StatusCodeInfo> SelectedStatus() const;
    // A send's failure alert; when the export or the ticket failed for a
    // full disk, a line saying so follows the key's text.
    PMString SendFailure(const char* key) const;

    // The last PDF export or ticket of this send failed for lack of space.
    bool noSpace_ = false;
    // The project the new-project dialog made for this send, or -1.
    int32 chosenProject_ = -1;
    // The name of the file the last folder or hot-folder send wrote.
    std::string sentFile_;
};

QLUI_DEFINE_FACTORY(QLUIDialogController, kQLUIDialogControllerImpl);

namespace {

using QLSendTarget::kFolder;
using QLSendTarget::kFTP;
using QLSendTarget::kIDServer;
using QLSendTarget::kQuillon;

// A message key, translated where it is shown.
PMString Key(const char* key) { return PMString(key); }

InterfacePtr<IDocument> FrontDocument() {
    InterfacePtr<IDocumentList> documents(GetExecutionContextSession(), UseDefaultIID());
    return InterfacePtr<IDocument>(documents ? documents->GetFrontDocument() : UIDRef::gNull, UseDefaultIID());
}

// The project selected in the panel, when the selected node is a project.
std::optional<QLPanelNodeData> SelectedProject() {
    QLPanelNodeData record;
    if (!QLPanelUtils::GetNodeData(record) || !record.IsProject()) return std::nullopt;
    return record;
}

// Sets the widget's top and bottom edges, given in the dialog's coordinates,
// in the coordinates of the widget's parent.
void SetVerticalFrame(IControlView* widget, PMReal top, PMReal bottom) {
    if (!widget) return;
    const PMReal offset = QLWidgetOffset::ParentsTop(widget, [](IPMUnknown* parent) {
        InterfacePtr<IDialog> isDialog(parent, UseDefaultIID());
        return isDialog.get() != nullptr;
    });
    PMRect frame = widget->GetFrame();
    frame.Top(top - offset);
    frame.Bottom(bottom - offset);
    widget->SetFrame(frame);
}

// True while an upload worker may still read the hand-off values.
bool UploadRunning() { return !g_sendToAllowed.load() || QLUploadWorker::IsRunning(); }

}  // namespace

// Set-up

void QLUIDialogController::InitializeDialogFields(IActiveContext* context) {
    CDialogController::InitializeDialogFields(context);
    g_FileNameDefination.clear();
    chosenProject_ = QLSendCheck::TakeChosenProject();

    IControlView* options = Widget(kQLUIDlgOptionsGroupWidgetID);
    IControlView* statusLabel = Widget(kQLUIDlgStatusLabelWidgetID);
    IControlView* status = Widget(kQLUIDlgStatusDropDownWidgetID);
    IControlView* fileNameRow = Widget(kQLUIDlgFileNameRowWidgetID);
    IControlView* preset = Widget(kQLUIDlgPresetDropDownWidgetID);
    IControlView* presetLabel = Widget(kQLUIDlgPresetLabelWidgetID);
    if (!options || !statusLabel || !status || !fileNameRow || !preset || !presetLabel) return;
    InterfacePtr<IQLSettings> settings = QLWorkspace::QuerySettings();
    if (!settings) return;

    const PMString target = settings->GetSendTo();
    const bool16 showStatus = settings->GetShowStatusOnSend();
    SetDialogTitle(target);

    for (IControlView* w : {statusLabel, status}) {
        if (showStatus)
            w->Show();
        else
            w->Hide();
    }
    if (target == PMString(kQuillon)) {
        options->Show();
        preset->Show();
        presetLabel->Show();
        fileNameRow->Hide();
        InitializePreset();
        InitializeStatus();
    } else if (target == PMString(kFolder) || target == PMString(kFTP)) {
        options->Show();
        preset->Show();
        presetLabel->Show();
        fileNameRow->Show();
        InitializePreset();
        InitializeStatus();
        InitializeFilename();
    } else if (target == PMString(kIDServer)) {
        options->Show();
        preset->Hide();
        presetLabel->Hide();
        fileNameRow->Show();
        InitializeStatus();
        InitializeFilename();
    } else {
        InitializeStatus();
        InitializeFilename();
    }

    InitializePages();
    ResizeDialog(target, showStatus);

    g_Name.clear();
    g_Password.clear();
    g_ProjectID.clear();
    g_StatusID.clear();
    g_PageNumber.clear();
}

void QLUIDialogController::SetDialogTitle(const PMString& target) {
    PMString title = Key("0x6c2d1kQLUIDialogTitleKey");
    title.Translate();
    title.Append("Quillon");
    if (!(target == PMString(kQuillon))) {
        if (const auto project = SelectedProject()) {
            title.Append(" \"");
            title.Append(project->GetNodeName());
            title.Append("\"");
        }
    }
    title.SetTranslatable(false);
    InterfacePtr<IDialog> dialog(This(), UseDefaultIID());
    if (dialog) dialog->SetTitle(title);
}

void QLUIDialogController::InitializePreset() {
    IControlView* dropDown = Widget(kQLUIDlgPresetDropDownWidgetID);
    InterfacePtr<IStringListControlData> list(dropDown, UseDefaultIID());
    InterfacePtr<IDropDownListController> selection(dropDown, UseDefaultIID());
    InterfacePtr<IQLSettings> settings = QLWorkspace::QuerySettings();
    InterfacePtr<IPDFExportPresetList> presets(QLWorkspace::Query(), UseDefaultIID());
    if (!list || !selection || !settings || !presets) return;

    const PMString wanted = settings->GetDefaultPreset();
    list->Clear(kTrue, kTrue);
    int32 chosen = 0;
    for (int32 i = 0, position = 0; i < presets->GetNumStyles(); ++i) {
        PMString name;
        if (!presets->GetNthStyleName(i, name)) continue;
        name.SetTranslatable(false);
        list->AddString(name, IStringListControlData::kEnd, kTrue, kTrue);
        if (QLTextUtils::EqualIgnoringCase(name, wanted)) chosen = position;
        ++position;
    }
    selection->Select(chosen, kTrue, kTrue);
}

void QLUIDialogController::InitializeStatus() {
    const auto project = SelectedProject();
    if (!project) return;
    IControlView* dropDown = Widget(kQLUIDlgStatusDropDownWidgetID);
    InterfacePtr<IStringListControlData> list(dropDown, UseDefaultIID());
    InterfacePtr<IDropDownListController> selection(dropDown, UseDefaultIID());
    InterfacePtr<IQLSettings> settings = QLWorkspace::QuerySettings();
    if (!list || !selection || !settings) return;

    list->Clear(kTrue, kTrue);
    for (int32 i = 0; i < project->StatusCount(); ++i) {
        PMString name = project->GetNthStatus(i).name;
        name.SetTranslatable(false);
        if (!name.IsEmpty()) list->AddString(name, IStringListControlData::kEnd, kTrue, kTrue);
    }
    selection->Select(QLStatusChoice::DefaultPosition(*project, settings->GetDefaultStatus()), kTrue, kTrue);
}

void QLUIDialogController::InitializeFilename() {
    InterfacePtr<ITextControlData> fileName(Widget(kQLUIDlgFileNameWidgetID), UseDefaultIID());
    IControlView* userTextBox = Widget(kQLUIDlgUserTextWidgetID);
    InterfacePtr<ITextControlData> userText(userTextBox, UseDefaultIID());
    IControlView* statusDropDown = Widget(kQLUIDlgStatusDropDownWidgetID);
    InterfacePtr<IStringListControlData> statusList(statusDropDown, UseDefaultIID());
    InterfacePtr<IDropDownListController> statusSelection(statusDropDown, UseDefaultIID());
    if (!fileName || !userTextBox || !userText || !statusList || !statusSelection) return;

    userTextBox->Hide();
    userText->SetString(QLTextUtils::Literal(""), kTrue, kTrue);

    PMString projectsFile;
    if (QLPathUtils::GetQLProjectsFilePath(projectsFile)) {
        QLXmlDataHandling reader;
        reader.ScanProjectsDocument(projectsFile.GetUTF8String());
        if (!reader.IsParseFailed()) reader.GetFileNameDefination(g_FileNameDefination);
    }
    if (g_FileNameDefination.IsEmpty())
        g_FileNameDefination = QLTextUtils::Literal(QLFileNameTemplate::kDefaultTemplate);

    InterfacePtr<IDocument> front = FrontDocument();
    InterfacePtr<IQLSettings> settings = QLWorkspace::QuerySettings();
    QLFileNameTemplate::Values values;
    values.project = SelectedProject();
    values.frontDocument = front.get();
    values.userName = settings ? settings->GetUserName() : PMString();
    values.statusPosition = statusSelection->GetSelected();
    values.statusText = statusList->GetString(values.statusPosition);

    const PMString name = QLFileNameTemplate::Compose(g_FileNameDefination, [&](const std::string& segment) {
        if (auto value = QLFileNameTemplate::CommonValue(segment, values)) return *value;
        if (segment == "page_number") return QLPanelUtils::GetPageNumberString(front, 0, PMString());
        userTextBox->Show();  // "user_input"
        return QLTextUtils::Literal("user_input");
    });
    fileName->SetString(name, kTrue, kTrue);
}

void QLUIDialogController::InitializePages() {
    InterfacePtr<ITriStateControlData> allPages(Widget(kQLUIDlgAllPagesRadioWidgetID), UseDefaultIID());
    if (allPages) allPages->Select(kTrue, kTrue);
    InterfacePtr<ITextControlData> range(Widget(kQLUIDlgPageRangeBoxWidgetID), UseDefaultIID());
    InterfacePtr<IDocument> front = FrontDocument();
    if (range) range->SetString(QLPanelUtils::GetPageNumberString(front, 0, PMString()), kTrue, kTrue);
}

void QLUIDialogController::ResizeDialog(const PMString& target, bool16 showStatus) {
    const bool quillon = target == PMString(kQuillon);
    const bool idServer = target == PMString(kIDServer);
    if (!quillon && !idServer && !(target == PMString(kFolder)) && !(target == PMString(kFTP))) return;

    PMReal h = 0;
    if (quillon) h = showStatus ? 280 : 250;
    else if (idServer) h = showStatus ? 290 : 210;
    else h = showStatus ? 320 : 290;

    IControlView* options = Widget(kQLUIDlgOptionsGroupWidgetID);
    const bool optionsHidden = idServer && !showStatus;
    if (options) {
        options->Show();
        if (optionsHidden) options->Hide();
    }

    if (auto* dialog = Sibling<IControlView>()) {
        PMRect frame = dialog->GetFrame();
        frame.Bottom(frame.Top() + h - 10);
        dialog->SetFrame(frame);
    }
    SetVerticalFrame(Widget(kOKButtonWidgetID), h - 50, h - 30);
    SetVerticalFrame(Widget(kCancelButton_WidgetID), h - 50, h - 30);
    SetVerticalFrame(Widget(kQLUIDlgFileNameRowWidgetID), h - 90, h - 70);

    IControlView* pages = Widget(kQLUIDlgPagesGroupWidgetID);
    if (quillon) SetVerticalFrame(pages, h - 160, h - 70);
    else if (optionsHidden) SetVerticalFrame(pages, 20, 110);
    else SetVerticalFrame(pages, h - 200, h - 110);

    if (!optionsHidden && options) {
        PMRect frame = options->GetFrame();
        SetVerticalFrame(options, frame.Top(), quillon ? h - 170 : h - 210);
        const PMReal top = quillon ? h - 220 : h - 260;
        SetVerticalFrame(Widget(kQLUIDlgStatusLabelWidgetID), top, top + 20);
        SetVerticalFrame(Widget(kQLUIDlgStatusDropDownWidgetID), top, top + 20);
    }
}

// Check on OK

WidgetID QLUIDialogController::ValidateDialogFields(IActiveContext* context) {
    CDialogController::ValidateDialogFields(context);
    // The targets that write a file under the composed name need one: an
    // empty name would make a hidden ".pdf" (or ".xml").
    InterfacePtr<IQLSettings> settings = QLWorkspace::QuerySettings();
    if (settings && !(settings->GetSendTo() == PMString(kQuillon)) && Widget(kQLUIDlgFileNameWidgetID) &&
        GetTextControlData(kQLUIDlgFileNameWidgetID).IsEmpty()) {
        CAlert::WarningAlert(QLTextUtils::Literal(
            "The file name is empty: the project's file name template composes no name. Nothing was sent."));
        return kQLUIDlgFileNameWidgetID;
    }
    InterfacePtr<IDocument> document = FrontDocument();
    InterfacePtr<IPageList> pageList(document, UseDefaultIID());
    const auto project = SelectedProject();
    if (pageList && project && project->PageInfoCount() >= 1) {
        const WidgetID refused =
            CheckChosenPages(*pageList, ChosenPages(*pageList, ::GetDataBase(document)), QLAllowedPages(*project));
        if (!(refused == kDefaultWidgetId)) return refused;
    }
    return CheckBeforeSending(document.get());
}

WidgetID QLUIDialogController::CheckBeforeSending(IDocument* document) const {
    if (!document) return kDefaultWidgetId;
    const bool16 range = RangeSelected();
    const PMString rangeText = range ? GetTextControlData(kQLUIDlgPageRangeBoxWidgetID) : PMString();
    const auto project = SelectedProject();
    const QLSendCheck::Findings findings =
        QLSendCheck::Gather(*document, range ? &rangeText : nullptr, project ? &*project : nullptr, chosenProject_);
    if (QLSendCheck::Confirm(findings) == QLSendCheck::Answer::kSend) return kDefaultWidgetId;
    // Back to the dialog: at the range when it is listed, else at OK.
    return findings.rangeText ? kQLUIDlgPageRangeBoxWidgetID : kOKButtonWidgetID;
}

UIDList QLUIDialogController::ChosenPages(const IPageList& pageList, IDataBase* db) const {
    UIDList chosen(db);
    if (RangeSelected()) {
        pageList.PagesFromRangeText(GetTextControlData(kQLUIDlgPageRangeBoxWidgetID), kPageRangeDefaultRules, chosen);
    } else {
        for (int32 i = 0; i < pageList.GetPageCount(); ++i) chosen.Append(pageList.GetNthPageUID(i));
    }
    return chosen;
}

WidgetID QLUIDialogController::CheckChosenPages(const IPageList& pageList, const UIDList& chosen,
                                                const QLAllowedPages& allowed) const {
    const std::set<UID> allowedPages = allowed.PagesIn(pageList);
    const bool16 range = RangeSelected();
    for (int32 i = 0; i < chosen.Length(); ++i) {
        const UID page = chosen[i];
        // A page without a section prefix must be one of the allowed pages.
        if (pageList.GetPageName(page, kTrue) == pageList.GetPageName(page, kFalse)) {
            if (!allowedPages.contains(page)) {
                CAlert::WarningAlert(Key("0x6c2d1kQLUIPagesOutsideRange"));
                return kQLUIDlgPageRangeBoxWidgetID;
            }
            continue;
        }
        // The first prefixed page of an all-pages send: the document may not
        // have more pages than the ranges allow.
        if (range) continue;
        if (pageList.GetPageCount() > allowed.Count()) {
            CAlert::WarningAlert(Key("0x6c2d1kQLUIPagesOutsideRange"));
            return kQLUIDlgAllPagesRadioWidgetID;
        }
        break;
    }
    return kDefaultWidgetId;
}

// The send

PMString QLUIDialogController::DropDownText(const WidgetID& id) const {
    IControlView* dropDown = Widget(id);
    InterfacePtr<IStringListControlData> list(dropDown, UseDefaultIID());
    InterfacePtr<IDropDownListController> selection(dropDown, UseDefaultIID());
    PMString text;
    if (list && selection) text = list->GetString(selection->GetSelected());
    text.SetTranslatable(false);
    return text;
}

PMString QLUIDialogController::StatusText() const { return DropDownText(kQLUIDlgStatusDropDownWidgetID); }

std::optional<StatusCodeInfo> QLUIDialogController::SelectedStatus() const {
    const auto project = SelectedProject();
    InterfacePtr<IDropDownListController> selection(Widget(kQLUIDlgStatusDropDownWidgetID), UseDefaultIID());
    if (!project || !selection) return std::nullopt;
    return QLStatusChoice::ShownStatus(*project, selection->GetSelected());
}

PMString QLUIDialogController::MatchingStatusIDs() const {
    // The code shown selected: several codes may share its name.
    if (const auto status = SelectedStatus()) return QLStatusChoice::IDText(*status);
    // No project's status is shown: the first code of the shown name.
    const PMString status = StatusText();
    K2Vector<StatusCodeInfo> codes;
    QLProjectsFileReader::GetStatusCodesInfo(codes);
    // The first code of that name: ids of several written one after the
    // other would name another status.
    return QLPanelUtils::MatchingStatusID(codes, status);
}

void QLUIDialogController::ApplyDialogFields(IActiveContext* context, const WidgetID&) {
    InterfacePtr<IQLSettings> settings = QLWorkspace::QuerySettings();
    IDocument* document = context ? context->GetContextDocument() : nullptr;
    if (!settings || !document) return;
    const PMString baseName = QLFileNameTemplate::DocumentBaseName(document->GetName());
    if (!Widget(kQLUIDlgFileNameWidgetID)) return;
    const PMString fileName = GetTextControlData(kQLUIDlgFileNameWidgetID);
    const UIDRef docRef = ::GetUIDRef(document);

    const PMString target = settings->GetSendTo();
    if (!TakeHandOff(target)) return;

    QLActiveMapper* mapper = QLActiveMapper::QLActiveMapperFactory();
    const int32 start = mapper->Time();
    // Each target's send, and the method the activity log records for it.
    const char* method = nullptr;
    noSpace_ = false;
    if (target == PMString(kQuillon)) {
        if (!SendToQuillonTarget(*settings, document, baseName)) return;
        method = "1";
    } else if (target == PMString(kFolder)) {
        if (!SendToFolderTarget(*settings, document, fileName)) return;
        method = "2";
    } else if (target == PMString(kIDServer)) {
        if (!SendToIDServerTarget(*settings, document, baseName, fileName)) return;
        method = "3";
    } else if (target == PMString(kFTP)) {
        if (!SendToFTPTarget(*settings, document, fileName)) return;
        method = "4";
    } else {
        return;  // no target this plug-in knows
    }

    mapper->UpdateMonitorLog(
        docRef, QLActiveMapper::DatedEntry("send_to_quillon_at", start, {{"method", QLTextUtils::Literal(method)}}));
    // A folder or hot-folder send is complete here; an upload's completion is
    // told when its worker has ended.
    if (target == PMString(kFolder) || target == PMString(kIDServer))
        QLSendEvents::Record({QLSendEvents::Event::kSent, target.GetUTF8String(), sentFile_});
    // An upload now runs: the Upload button goes off at once, not only at
    // the progress task's next run.
    QLPanelUtils::UpdateQLPanelBtnStates();

    if (target == PMString(kIDServer)) {
        InterfacePtr<IDocFileHandler> files(GetExecutionContextSession(), UseDefaultIID());
        if (files && files->CanClose(docRef)) files->Close(docRef, kFullUI, kTrue);
    }
}

bool16 QLUIDialogController::TakeHandOff(const PMString& target) {
    // The hand-off values belong to a running worker until it ends: a send
    // that would upload waits for no one and is refused, and no send writes
    // them meanwhile.
    const bool uploadTarget = target == PMString(kQuillon) || target == PMString(kFTP);
    if (!UploadRunning()) {
        g_SendToOption = target.GetUTF8String();
        return kTrue;
    }
    if (!uploadTarget) return kTrue;
    CAlert::InformationAlert(
        Key(target == PMString(kQuillon) ? "0x6c2d1kQLUIPDFUploadError" : "0x6c2d1kQLUIPDFFTPUploadError"));
    return kFalse;
}

bool16 QLUIDialogController::SendToQuillonTarget(const IQLSettings& settings, IDocument* document,
                                                 const PMString& baseName) {
    if (settings.GetUserName().IsEmpty()) {
        CAlert::WarningAlert(Key("0x6c2d1kQLUIServerDetailsError"));
        return kFalse;
    }
    g_UrlInfo = settings.GetServerURL().GetUTF8String();
    if (!ExportPDFToTemp(baseName, g_PdfFile)) {
        CAlert::WarningAlert(SendFailure("0x6c2d1kQLUISendToQuillonError"));
        return kFalse;
    }
    UpdateDocumentData(document);
    StageHttpUpload(settings);
    if (!QLUploadWorker::Start(UploadPdfFile)) {
        CAlert::InformationAlert(Key("0x6c2d1kQLUIPDFUploadError"));
        return kFalse;
    }
    return kTrue;
}

void QLUIDialogController::StageHttpUpload(const IQLSettings& settings) {
    g_Name = settings.GetUserName();
    g_Password = settings.GetPassword();
    g_UseProxy = settings.GetUseProxy();
    g_ProxyAddressPort = settings.GetProxyAddress();
    g_ProxyAddressPort.Append(":");
    g_ProxyAddressPort.AppendNumber(settings.GetProxyPort());
    g_ProxyAuthentication = settings.GetProxyAuthentication();
    g_ProxyUserPwd = settings.GetProxyUserName();
    g_ProxyUserPwd.Append(":");
    g_ProxyUserPwd.Append(settings.GetProxyPassword());
    if (const auto project = SelectedProject()) {
        g_ProjectID.clear();
        g_ProjectID.AppendNumber(project->GetProjectXMLID());
    }
    g_StatusID = MatchingStatusIDs();
    InterfacePtr<IDocument> front = FrontDocument();
    g_PageNumber = QLPanelUtils::GetPageNumberString(
        front, 1, RangeSelected() ? GetTextControlData(kQLUIDlgPageRangeBoxWidgetID) : PMString());

    QLHttpUploadDetails details;
    details.userName = QLTextUtils::PMStringToUTF8(g_Name);
    details.password = QLTextUtils::PMStringToUTF8(g_Password);
    details.projectID = QLTextUtils::PMStringToUTF8(g_ProjectID);
    details.statusID = QLTextUtils::PMStringToUTF8(g_StatusID);
    details.pageNumbers = QLTextUtils::PMStringToUTF8(g_PageNumber);
    details.proxyAddressPort = QLTextUtils::PMStringToUTF8(g_ProxyAddressPort);
    details.proxyUserPassword = QLTextUtils::PMStringToUTF8(g_ProxyUserPwd);
    g_QLDetailsVector = details.ToList();
}

bool16 QLUIDialogController::SendToFolderTarget(const IQLSettings& settings, IDocument* document,
                                                const PMString& fileName) {
    if (!SendToFolder(settings.GetFolderPath(), fileName)) {
        CAlert::WarningAlert(SendFailure("0x6c2d1kQLUISendToFolderError"));
        return kFalse;
    }
    UpdateDocumentData(document);
    return kTrue;
}

bool16 QLUIDialogController::SendToIDServerTarget(const IQLSettings& settings, IDocument* document,
                                                  const PMString& baseName, const PMString& fileName) {
    PMString projectCode = QLTextUtils::Literal("");
    if (const auto project = SelectedProject()) projectCode = project->GetPrjFileNameText();
    if (!SendToIDServer(document, settings.GetIDServerPath(), baseName, fileName, projectCode, MatchingStatusIDs())) {
        CAlert::WarningAlert(SendFailure("0x6c2d1kQLUISendToIDServerError"));
        return kFalse;
    }
    UpdateDocumentData(document);
    return kTrue;
}

bool16 QLUIDialogController::SendToFTPTarget(const IQLSettings& settings, IDocument* document,
                                             const PMString& fileName) {
    if (settings.GetFTPHost().IsEmpty()) {
        CAlert::WarningAlert(Key("0x6c2d1kQLUIServerDetailsError"));
        return kFalse;
    }
    const auto url =
        QLSendPaths::FtpUrl(settings.GetFTPHost(), settings.GetFTPPort(), settings.GetFTPFolder(), fileName);
    if (!url) {
        CAlert::WarningAlert(Key("0x6c2d1kQLUISendToFTPError"));
        return kFalse;
    }
    g_UrlInfo = *url;
    if (!ExportPDFToTemp(fileName, g_PdfFile)) {
        CAlert::WarningAlert(SendFailure("0x6c2d1kQLUISendToFTPError"));
        return kFalse;
    }
    UpdateDocumentData(document);

    g_Name = settings.GetFTPUserName();
    g_Password = settings.GetFTPPassword();
    g_FTPDetailsVector = QLFtpUploadDetails{g_UrlInfo, g_PdfFile, QLTextUtils::PMStringToUTF8(g_Name),
                                            QLTextUtils::PMStringToUTF8(g_Password)}
                             .ToList();
    g_FTPAuthentication = settings.GetFTPAuthentication();
    g_FTPActiveMode = settings.GetFTPActiveMode();

    if (!QLUploadWorker::Start(UploadPdfFile)) {
        CAlert::InformationAlert(Key("0x6c2d1kQLUIPDFFTPUploadError"));
        return kFalse;
    }
    return kTrue;
}

PMString QLUIDialogController::SendFailure(const char* key) const {
    if (!noSpace_) return Key(key);
    PMString message(key);
    message.Translate();
    message.Append("\nThe disk is full: the file could not be written.");
    message.SetTranslatable(false);
    return message;
}

bool16 QLUIDialogController::ExportPDFToTemp(const PMString& name, std::string& out) {
    const PMString preset = DropDownText(kQLUIDlgPresetDropDownWidgetID);
    const PMString folder = QLPathUtils::GetQuillonFolderPath();
    // Without a plug-in folder the path would name the file system's root.
    if (folder.IsEmpty() || QLSendPaths::LeavesFolder(name)) return kFalse;
    const std::string posixPath = folder.GetUTF8String() + "/" + name.GetUTF8String() + ".pdf";
    std::string nativePath;
    if (!QLPathUtils::GetAsMacPath(posixPath.c_str(), &nativePath)) return kFalse;
    // A PDF left from an earlier send under the same name must not pass for
    // this export: the export itself has to succeed.
    if (!ExportAsPDF(preset, QLTextUtils::Literal(nativePath))) return kFalse;
    if (!FileUtils::DoesFileExist(FileUtils::PMStringToSysFile(QLTextUtils::Literal(posixPath)))) return kFalse;
    // The path as the file system names it (UTF-8 here), whole.
    out = posixPath;
    return kTrue;
}

bool16 QLUIDialogController::ExportAsPDF(const PMString& preset, const PMString& path) {
    InterfacePtr<IDocument> document = FrontDocument();
    InterfacePtr<IPDFExportPresetList> presets(QLWorkspace::Query(), UseDefaultIID());
    if (!document || !presets) return kFalse;

    int32 index = presets->GetStyleIndexByName(preset);
    if (index < 0) index = presets->GetStyleIndexByName(QLTextUtils::Literal(IPDFExportPresetList::kDefaultPresetName));
    PDFExportSettings settings;
    if (index < 0 || !presets->GetNthStyleSettings(index, settings)) return kFalse;

    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kPDFExportCmdBoss));
    InterfacePtr<IPDFExportCmdData> data(command, UseDefaultIID());
    if (!command || !data) return kFalse;
    RangeProgressBar progress(Key("0x6c2d1kQLUIGeneratingPDFKey"), 0, 100);
    progress.SetPosition(0);
    settings.progressBar = &progress;

    data->SetExportSettings(settings);
    data->SetOutputFile(FileUtils::PMStringToSysFile(path));
    data->SetUIFlags(kSuppressUI);

    InterfacePtr<IPageList> pageList(document, UseDefaultIID());
    IDataBase* db = ::GetDataBase(document);
    UIDList items(db);
    if (RangeSelected()) {
        if (!pageList ||
            !pageList->PagesFromRangeText(GetTextControlData(kQLUIDlgPageRangeBoxWidgetID), kPageRangeDefaultRules,
                                          items))
            return kFalse;
    } else if (data->GetExportSettings().exportSpreads) {
        InterfacePtr<ISpreadList> spreads(document, UseDefaultIID());
        if (spreads)
            for (int32 i = 0; i < spreads->GetSpreadCount(); ++i) items.Append(spreads->GetNthSpreadUID(i));
    } else if (pageList) {
        for (int32 i = 0; i < pageList->GetPageCount(); ++i) items.Append(pageList->GetNthPageUID(i));
    }
    InterfacePtr<IOutputPages> outputPages(command, UseDefaultIID());
    if (!outputPages) return kFalse;
    outputPages->Clear();
    outputPages->SetDataBase(db);
    for (int32 i = 0; i < items.Length(); ++i) outputPages->AppendOutputPageUID(items[i]);

    QLActiveMapper* mapper = QLActiveMapper::QLActiveMapperFactory();
    const int32 start = mapper->Time();
    if (CmdUtils::ProcessCommand(command) != kSuccess) {
        noSpace_ = ErrorUtils::PMGetGlobalErrorCode() == kNoSpaceError;
        ErrorUtils::PMSetGlobalErrorCode(kSuccess);
        return kFalse;
    }
    int32 duration = mapper->Time() - start;
    if (duration < 0) duration += 24 * 3600;  // the export ran past midnight
    const UIDRef docRef = ::GetUIDRef(document);
    mapper->ModifyPdfGenerationTime(docRef, duration);
    PMString durationText = QLTextUtils::Literal("");
    QLActiveMapper::TimeConversion(duration, durationText);
    PMString presetName = preset;
    presetName.SetTranslatable(false);
    mapper->UpdateMonitorLog(docRef, QLActiveMapper::DatedEntry("pdf_generation_at", start,
                                                                {{"duration", durationText}, {"preset", presetName}}));
    return kTrue;
}

bool16 QLUIDialogController::SendToFolder(const PMString& folderPath, const PMString& fileName) {
    const PMString preset = DropDownText(kQLUIDlgPresetDropDownWidgetID);
    if (!FileUtils::DoesFileExist(FileUtils::PMStringToSysFile(folderPath))) {
        CAlert::WarningAlert(Key("0x6c2d1kQLUIFolderPathError"));
        return kFalse;
    }
    if (QLSendPaths::LeavesFolder(fileName)) return kFalse;
    PMString path = folderPath;
    path.Append("/");
    path.Append(fileName);
    path.SetTranslatable(false);
    if (!(FileUtils::GetExtension(FileUtils::PMStringToSysFile(path)) == PMString("pdf"))) path.Append(".pdf");
    sentFile_ = QLSendEvents::FileName(path.GetUTF8String());
    return ExportAsPDF(preset, path);
}

bool16 QLUIDialogController::SendToIDServer(IDocument* document, const PMString& hotFolder,
                                            const PMString& documentName, const PMString& fileName,
                                            const PMString& projectCode, const PMString& statusID) {
    if (!document->IsSaved()) {
        CAlert::WarningAlert(Key("0x6c2d1kQLUIDocNotSavedError"));
        return kFalse;
    }
    if (!FileUtils::DoesFileExist(FileUtils::PMStringToSysFile(hotFolder))) {
        CAlert::WarningAlert(Key("0x6c2d1kQLUIFolderPathError"));
        return kFalse;
    }
    if (QLSendPaths::LeavesFolder(documentName)) return kFalse;
    PMString ticketPath = hotFolder;
    ticketPath.Append("/");
    ticketPath.Append(documentName);
    ticketPath.Append(".xml");
    ticketPath.SetTranslatable(false);

    PMString ticketName = fileName;
    if (!(FileUtils::GetExtension(FileUtils::PMStringToSysFile(fileName)) == PMString("indd")))
        ticketName.Append(".indd");
    ticketName.SetTranslatable(false);
    const PMString documentPath = QLTextUtils::Literal(document->GetFile().GetPath());

    InterfacePtr<IPageList> pageList(document, UseDefaultIID());
    UIDList pages(::GetDataBase(document));
    if (pageList) {
        if (RangeSelected())
            pageList->PagesFromRangeText(GetTextControlData(kQLUIDlgPageRangeBoxWidgetID), kPageRangeDefaultRules,
                                         pages);
        else
            for (int32 i = 0; i < pageList->GetPageCount(); ++i) pages.Append(pageList->GetNthPageUID(i));
    }

    QLXmlDataHandling writer;
    const bool16 written = writer.ExportXML(ticketPath, documentPath, ticketName, document, pages, projectCode, statusID);
    noSpace_ = writer.TicketNoSpace();
    sentFile_ = QLSendEvents::FileName(ticketPath.GetUTF8String());
    return written;
}

void QLUIDialogController::UpdateDocumentData(IDocument* document) {
    const auto project = SelectedProject();
    InterfacePtr<IQLDocumentPathList> storedPaths(QLWorkspace::Query(), UseDefaultIID());
    if (!project || !document || !storedPaths) return;

    const bool16 wasModified = document->IsModified();
    const bool16 wasSaved = document->IsSaved();
    const UIDRef docRef = ::GetUIDRef(document);

    InterfacePtr<ICommand> setData(CmdUtils::CreateCommand(kQLSetDocumentDataCmdBoss));
    InterfacePtr<IQLDocumentData> data(setData, UseDefaultIID());
    if (!setData || !data) return;
    if (const auto status = SelectedStatus()) data->SetStatusID(status->id);
    data->SetProjectID(project->GetProjectXMLID());

    const IDFile file = document->GetFile();
    if (file.IsEmpty()) return;
    PMString documentName = file.GetFileName();
    documentName.SetTranslatable(false);
    data->SetDocumentName(documentName);
    setData->SetItemList(UIDList(docRef));
    CmdUtils::ProcessCommand(setData);

    if (!wasSaved) return;
    if (document->IsModified() != wasModified) {
        InterfacePtr<IDocFileHandler> files(GetExecutionContextSession(), UseDefaultIID());
        if (files && files->CanSave(docRef)) files->Save(docRef, kSuppressUI);
    }
    InterfacePtr<ICommand> setPaths(CmdUtils::CreateCommand(kQLSetDocumentPathListCmdBoss));
    InterfacePtr<IQLDocumentPathList> paths(setPaths, UseDefaultIID());
    if (setPaths && paths) {
        paths->SetPaths(storedPaths->GetPaths());
        paths->AddPath(QLDocumentPathEntry{QLTextUtils::Literal(file.GetPath()), project->GetProjectXMLID()});
        CmdUtils::ProcessCommand(setPaths);
    }
    document->SetModified(wasModified);
}
