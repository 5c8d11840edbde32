/*
 * Drives the send dialog. At set-up it shows the widgets each send target needs, fills the preset,
 * status, file-name and page fields, and sizes the dialog. At OK it checks the file name, the
 * chosen pages against the project's allowed pages, and the pre-send findings. On apply it hands
 * the send to the pipeline that Pipeline() returns, and the export and send methods at the end
 * only forward to that pipeline. Apart from chosenProject_, taken once at set-up, each step reads
 * the selected project from the panel anew.
 */
#include "quillonui/send/QLUIDialogController.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <string>

#include "host/sdk/CAlert.h"
#include "host/sdk/IActiveContext.h"
#include "host/sdk/IControlView.h"
#include "host/sdk/IDialog.h"
#include "host/sdk/IDocument.h"
#include "host/sdk/IDropDownListController.h"
#include "host/sdk/IPDFExportPresetList.h"
#include "host/sdk/IPageList.h"
#include "host/sdk/ISession.h"
#include "host/sdk/IStringListControlData.h"
#include "host/sdk/ITextControlData.h"
#include "host/sdk/ITriStateControlData.h"
#include "host/sdk/IWidgetParent.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/StandardWidgetIDs.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"
#include "quillonui/QLPanel/QLStatusChoice.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/common/QLPathUtils.h"
#include "quillonui/common/QLTextUtils.h"
#include "quillonui/common/QLUIFactoryList.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "quillonui/send/QLAllowedPages.h"
#include "quillonui/send/QLFileNameTemplate.h"
#include "quillonui/send/QLSendCheck.h"
#include "quillonui/settings/QLSendTarget.h"
#include "quillonui/common/QLWidgetOffset.h"
#include "quillonui/settings/QLWorkspace.h"
#include "quillonui/xml/QLXmlDataHandling.h"
#include "store/api/IQLSettings.h"

QLUI_DEFINE_FACTORY(QLUIDialogController, kQLUIDialogControllerImpl);

namespace {

using QLSendTarget::kFolder;
using QLSendTarget::kFTP;
using QLSendTarget::kIDServer;
using QLSendTarget::kQuillon;

// A message key, translated where it is shown.
PMString Key(const char* key) { return PMString(key); }

// Sets the widget's top and bottom edges, given in the dialog's coordinates,
// in the coordinates of the widget's parent.
void SetVerticalFrame(IControlView* widget, PMReal top, PMReal bottom) {
    if (!widget) return;
    // The offset comes from QLWidgetOffset::ParentsTop, with a test that is true for a parent
    // carrying IDialog. Subtracting it converts dialog coordinates to the parent's: a top of 200
    // with an offset of 40 becomes 160.
    const PMReal offset = QLWidgetOffset::ParentsTop(widget, [](IPMUnknown* parent) {
        InterfacePtr<IDialog> isDialog(parent, UseDefaultIID());
        return isDialog.get() != nullptr;
    });
    PMRect frame = widget->GetFrame();
    frame.Top(top - offset);
    frame.Bottom(bottom - offset);
    widget->SetFrame(frame);
}

}  // namespace

// Set-up

void QLUIDialogController::InitializeDialogFields(IActiveContext* context) {
    // g_FileNameDefination is cleared so that, when no projects file can be read,
    // InitializeFilename falls back to the default template instead of reusing an earlier dialog's
    // template.
    CDialogController::InitializeDialogFields(context);
    g_FileNameDefination.clear();
    // Taken once per dialog; the check at OK passes it to QLSendCheck::Gather.
    chosenProject_ = QLSendCheck::TakeChosenProject();

    IControlView* options = Widget(kQLUIDlgOptionsGroupWidgetID);
    IControlView* statusLabel = Widget(kQLUIDlgStatusLabelWidgetID);
    IControlView* status = Widget(kQLUIDlgStatusDropDownWidgetID);
    IControlView* fileNameRow = Widget(kQLUIDlgFileNameRowWidgetID);
    IControlView* preset = Widget(kQLUIDlgPresetDropDownWidgetID);
    IControlView* presetLabel = Widget(kQLUIDlgPresetLabelWidgetID);
    // If any of these widgets or the settings is missing, nothing below runs.
    if (!options || !statusLabel || !status || !fileNameRow || !preset || !presetLabel) return;
    InterfacePtr<IQLSettings> settings = QLWorkspace::QuerySettings();
    if (!settings) return;

    const PMString target = settings->GetSendTo();
    const bool16 showStatus = settings->GetShowStatusOnSend();
    SetDialogTitle(target);

    // The status widgets' visibility follows the setting alone, whatever the target.
    for (IControlView* w : {statusLabel, status}) {
        if (showStatus)
            w->Show();
        else
            w->Hide();
    }
    // Quillon shows the preset but no file-name row, since its PDF takes the document's name.
    // Folder and FTP need both. The hot folder hides the preset because it writes a ticket, not a
    // PDF. An unknown target only fills the status and file name.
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

// The selected project's name is added in quotes for every target except Quillon; the title is
// marked untranslatable because its key part was already translated here.
void QLUIDialogController::SetDialogTitle(const PMString& target) {
    PMString title = Key("0x6c2d1kQLUIDialogTitleKey");
    title.Translate();
    title.Append("Quillon");
    if (!(target == PMString(kQuillon))) {
        if (const auto project = QLSendPipeline::SelectedProject()) {
            title.Append(" \"");
            title.Append(project->GetNodeName());
            title.Append("\"");
        }
    }
    title.SetTranslatable(false);
    InterfacePtr<IDialog> dialog(This(), UseDefaultIID());
    if (dialog) dialog->SetTitle(title);
}

// Every preset whose name can be read is listed. chosen counts only the added entries, so a
// skipped preset does not shift the selection. Because the loop never stops early, the last
// case-insensitive match of the default preset wins; with no match the first entry is selected.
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

// Without a selected project the drop-down keeps whatever it had. Empty status names are left out,
// so list positions can differ from the project's status indexes; QLStatusChoice::DefaultPosition
// supplies the position to select.
void QLUIDialogController::InitializeStatus() {
    const auto project = QLSendPipeline::SelectedProject();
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

// The template comes from the projects file when one is found and parses; otherwise
// kDefaultTemplate is used. Compose calls the lambda once per segment. Common values come first,
// then page_number for the whole front document; any other segment shows the user-text box and
// stands as the literal "user_input".
void QLUIDialogController::InitializeFilename() {
    InterfacePtr<ITextControlData> fileName(Widget(kQLUIDlgFileNameWidgetID), UseDefaultIID());
    IControlView* userTextBox = Widget(kQLUIDlgUserTextWidgetID);
    InterfacePtr<ITextControlData> userText(userTextBox, UseDefaultIID());
    IControlView* statusDropDown = Widget(kQLUIDlgStatusDropDownWidgetID);
    InterfacePtr<IStringListControlData> statusList(statusDropDown, UseDefaultIID());
    InterfacePtr<IDropDownListController> statusSelection(statusDropDown, UseDefaultIID());
    if (!fileName || !userTextBox || !userText || !statusList || !statusSelection) return;

    // Hidden and emptied at each set-up; only a segment the lambda resolves no other way shows the
    // box again.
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

    InterfacePtr<IDocument> front = QLSendPipeline::FrontDocument();
    InterfacePtr<IQLSettings> settings = QLWorkspace::QuerySettings();
    QLFileNameTemplate::Values values;
    values.project = QLSendPipeline::SelectedProject();
    values.frontDocument = front.get();
    values.userName = settings ? settings->GetUserName() : PMString();
    // The status segment reads the drop-down as InitializeStatus left it, which is why each branch
    // of InitializeDialogFields calls InitializeStatus first.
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

// All pages is selected, and the range box is prefilled with the whole front document's pages for
// the user to edit.
void QLUIDialogController::InitializePages() {
    InterfacePtr<ITriStateControlData> allPages(Widget(kQLUIDlgAllPagesRadioWidgetID), UseDefaultIID());
    if (allPages) allPages->Select(kTrue, kTrue);
    InterfacePtr<ITextControlData> range(Widget(kQLUIDlgPageRangeBoxWidgetID), UseDefaultIID());
    InterfacePtr<IDocument> front = QLSendPipeline::FrontDocument();
    if (range) range->SetString(QLPanelUtils::GetPageNumberString(front, 0, PMString()), kTrue, kTrue);
}

// h is the dialog height for the target and the status setting. For example, the hot folder with
// status gives 290, which puts OK and Cancel at 240–260, the file-name row at 200–220 and the
// pages group at 90–180. An unknown target leaves the layout as it is.
void QLUIDialogController::ResizeDialog(const PMString& target, bool16 showStatus) {
    const bool quillon = target == PMString(kQuillon);
    const bool idServer = target == PMString(kIDServer);
    if (!quillon && !idServer && !(target == PMString(kFolder)) && !(target == PMString(kFTP))) return;

    PMReal h = 0;
    if (quillon) h = showStatus ? 280 : 250;
    else if (idServer) h = showStatus ? 290 : 210;
    else h = showStatus ? 320 : 290;

    IControlView* options = Widget(kQLUIDlgOptionsGroupWidgetID);
    // A hot-folder send without status shows no options group, so the pages group moves up to
    // 20–110.
    const bool optionsHidden = idServer && !showStatus;
    if (options) {
        // Shown here unless this layout hides it, whatever InitializeDialogFields did before.
        options->Show();
        if (optionsHidden) options->Hide();
    }

    // The frame's height becomes h - 10.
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

    // The options group keeps its top and ends 170 (Quillon) or 210 above h; the status label and
    // drop-down sit 50 above that bottom. For example, Quillon with status (h 280) ends the group
    // at 110 and places the status at 60–80.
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
    // The checks run in order, and the first one that refuses returns the widget to go back to:
    // the empty file name (not for Quillon), then the chosen pages, then the confirmation of
    // QLSendCheck's findings. kDefaultWidgetId lets OK proceed.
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
    InterfacePtr<IDocument> document = QLSendPipeline::FrontDocument();
    InterfacePtr<IPageList> pageList(document, UseDefaultIID());
    const auto project = QLSendPipeline::SelectedProject();
    // Page limits apply only when the selected project has at least one page-info entry.
    if (pageList && project && project->PageInfoCount() >= 1) {
        const WidgetID refused =
            CheckChosenPages(*pageList, ChosenPages(*pageList, ::GetDataBase(document)), QLAllowedPages(*project));
        if (!(refused == kDefaultWidgetId)) return refused;
    }
    return CheckBeforeSending(document.get());
}

// Returns kDefaultWidgetId with no document or when the user chooses to send; the range text is
// passed only while the range button is on.
WidgetID QLUIDialogController::CheckBeforeSending(IDocument* document) const {
    if (!document) return kDefaultWidgetId;
    const bool16 range = RangeSelected();
    const PMString rangeText = range ? GetTextControlData(kQLUIDlgPageRangeBoxWidgetID) : PMString();
    const auto project = QLSendPipeline::SelectedProject();
    const QLSendCheck::Findings findings =
        QLSendCheck::Gather(*document, range ? &rangeText : nullptr, project ? &*project : nullptr, chosenProject_);
    if (QLSendCheck::Confirm(findings) == QLSendCheck::Answer::kSend) return kDefaultWidgetId;
    // Back to the dialog: at the range when it is listed, else at OK.
    return findings.rangeText ? kQLUIDlgPageRangeBoxWidgetID : kOKButtonWidgetID;
}

// The same pages the export takes for a range or for all pages without spreads, so the check sees
// what would be sent.
UIDList QLUIDialogController::ChosenPages(const IPageList& pageList, IDataBase* db) const {
    UIDList chosen(db);
    if (RangeSelected()) {
        pageList.PagesFromRangeText(GetTextControlData(kQLUIDlgPageRangeBoxWidgetID), kPageRangeDefaultRules, chosen);
    } else {
        for (int32 i = 0; i < pageList.GetPageCount(); ++i) chosen.Append(pageList.GetNthPageUID(i));
    }
    return chosen;
}

// Each page whose name is the same with and without its section prefix must be in the allowed set.
// A prefixed page is skipped in a range send. In an all-pages send, the first prefixed page
// triggers one comparison of the page count with allowed.Count() and ends the loop; for example,
// 12 pages against a count of 10 refuses at the all-pages radio.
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
    // Empty when the widget lacks either interface; marked untranslatable so a preset or status
    // name is used as shown.
    IControlView* dropDown = Widget(id);
    InterfacePtr<IStringListControlData> list(dropDown, UseDefaultIID());
    InterfacePtr<IDropDownListController> selection(dropDown, UseDefaultIID());
    PMString text;
    if (list && selection) text = list->GetString(selection->GetSelected());
    text.SetTranslatable(false);
    return text;
}

PMString QLUIDialogController::StatusText() const { return DropDownText(kQLUIDlgStatusDropDownWidgetID); }

// Nothing without a selected project. The list left out empty names, so ShownStatus maps the
// drop-down's position back to a project status rather than using it as an index.
std::optional<StatusCodeInfo> QLUIDialogController::SelectedStatus() const {
    const auto project = QLSendPipeline::SelectedProject();
    InterfacePtr<IDropDownListController> selection(Widget(kQLUIDlgStatusDropDownWidgetID), UseDefaultIID());
    if (!project || !selection) return std::nullopt;
    return QLStatusChoice::ShownStatus(*project, selection->GetSelected());
}

// Read once, at apply. fileName stays empty without a file-name widget, and rangeText is always
// read, but the pipeline uses it only when range is set.
QLSendPipeline::Choices QLUIDialogController::Choices() const {
    QLSendPipeline::Choices choices;
    choices.preset = DropDownText(kQLUIDlgPresetDropDownWidgetID);
    choices.range = RangeSelected();
    choices.rangeText = GetTextControlData(kQLUIDlgPageRangeBoxWidgetID);
    if (Widget(kQLUIDlgFileNameWidgetID)) choices.fileName = GetTextControlData(kQLUIDlgFileNameWidgetID);
    choices.statusText = StatusText();
    choices.status = SelectedStatus();
    return choices;
}

// Without the settings, the context's document or the file-name widget, nothing is sent. The send
// is given the context document, while the pipeline's exports work on the front document.
void QLUIDialogController::ApplyDialogFields(IActiveContext* context, const WidgetID&) {
    InterfacePtr<IQLSettings> settings = QLWorkspace::QuerySettings();
    IDocument* document = context ? context->GetContextDocument() : nullptr;
    if (!settings || !document || !Widget(kQLUIDlgFileNameWidgetID)) return;
    Pipeline().Send(*settings, document);
}

// This and the methods below forward to the pipeline that Pipeline() returns.
bool16 QLUIDialogController::ExportPDFToTemp(const PMString& name, std::string& out) {
    return Pipeline().ExportPDFToTemp(name, out);
}

bool16 QLUIDialogController::ExportAsPDF(const PMString& preset, const PMString& path) {
    return Pipeline().ExportAsPDF(preset, path);
}

bool16 QLUIDialogController::SendToFolder(const PMString& folderPath, const PMString& fileName) {
    return Pipeline().SendToFolder(folderPath, fileName);
}

bool16 QLUIDialogController::SendToIDServer(IDocument* document, const PMString& hotFolder,
                                            const PMString& documentName, const PMString& fileName,
                                            const PMString& projectCode, const PMString& statusID) {
    return Pipeline().SendToIDServer(document, hotFolder, documentName, fileName, projectCode, statusID);
}

void QLUIDialogController::UpdateDocumentData(IDocument* document) { Pipeline().UpdateDocumentData(document); }
