/*
 * Carries out a send from the dialog's choices. Send first refuses an upload target while an
 * upload still runs. It then dispatches on the settings' target to one of four per-target sends,
 * each of which exports a PDF or writes a job ticket and then links the document to the selected
 * project; the Quillon and FTP sends also stage an upload order and start the upload worker. A
 * failed step shows an alert and ends the send before the activity log entry is written.
 * ExportAsPDF is the shared export step, and the noSpace_ and sentFile_ members carry what the
 * export or ticket step learned back to Send's failure alert and outcome record.
 */
#include "quillonui/send/QLSendPipeline.h"

#include <string>
#include <utility>

#include "host/sdk/CAlert.h"
#include "host/sdk/CmdUtils.h"
#include "host/sdk/ErrorUtils.h"
#include "host/sdk/FileUtils.h"
#include "host/sdk/IDocFileHandler.h"
#include "host/sdk/IDocument.h"
#include "host/sdk/IDocumentList.h"
#include "host/sdk/IOutputPages.h"
#include "host/sdk/IPDFExportCmdData.h"
#include "host/sdk/IPDFExportPresetList.h"
#include "host/sdk/IPageList.h"
#include "host/sdk/ISession.h"
#include "host/sdk/ISpreadList.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/RangeProgressBar.h"
#include "host/sdk/UIFlags.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"
#include "quillonui/QLPanel/QLStatusChoice.h"
#include "quillonui/activity/QLActiveMapper.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/common/QLPathUtils.h"
#include "quillonui/common/QLTextUtils.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/net/QLSendPaths.h"
#include "quillonui/net/QLUploadHandOff.h"
#include "quillonui/net/QLUploadOrder.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "quillonui/send/QLFileNameTemplate.h"
#include "quillonui/send/QLSendEvents.h"
#include "quillonui/send/QLUploadWorker.h"
#include "quillonui/settings/QLSendTarget.h"
#include "quillonui/settings/QLServerSettings.h"
#include "quillonui/settings/QLWorkspace.h"
#include "quillonui/xml/QLProjectsFileReader.h"
#include "quillonui/xml/QLXmlDataHandling.h"
#include "store/api/IQLDocumentData.h"
#include "store/api/IQLDocumentPathList.h"
#include "store/api/IQLSettings.h"

namespace {

using QLSendTarget::kFolder;
using QLSendTarget::kFTP;
using QLSendTarget::kIDServer;
using QLSendTarget::kQuillon;

// A message key, translated where it is shown.
PMString Key(const char* key) { return PMString(key); }

// True while an upload worker may still read the hand-off values.
bool UploadRunning() { return !g_sendToAllowed.load() || QLUploadWorker::IsRunning(); }

}  // namespace

// With no document list the null UIDRef is queried, so callers must check the returned pointer for
// nil.
InterfacePtr<IDocument> QLSendPipeline::FrontDocument() {
    InterfacePtr<IDocumentList> documents(GetExecutionContextSession(), UseDefaultIID());
    return InterfacePtr<IDocument>(documents ? documents->GetFrontDocument() : UIDRef::gNull, UseDefaultIID());
}

// Empty both when the panel has no node data and when the selected node is anything other than a
// project.
std::optional<QLPanelNodeData> QLSendPipeline::SelectedProject() {
    QLPanelNodeData record;
    if (!QLPanelUtils::GetNodeData(record) || !record.IsProject()) return std::nullopt;
    return record;
}

// baseName comes from the document's own name and names the Quillon PDF and the hot-folder ticket,
// while fileName, the dialog's composed name, names the folder PDF, the FTP PDF and the document
// file inside the ticket. docRef is read up front because the hot-folder send closes the document
// at the end.
void QLSendPipeline::Send(const IQLSettings& settings, IDocument* document) {
    const PMString baseName = QLFileNameTemplate::DocumentBaseName(document->GetName());
    const PMString& fileName = choices_.fileName;
    const UIDRef docRef = ::GetUIDRef(document);

    const PMString target = settings.GetSendTo();
    // Checked before anything is exported, so a refused upload leaves no PDF and no document data
    // behind.
    if (!MayUpload(target)) return;

    QLActiveMapper* mapper = QLActiveMapper::QLActiveMapperFactory();
    // The send's start time, which dates the log entry below.
    const int32 start = mapper->Time();
    // Each target's send, and the method the activity log records for it.
    const char* method = nullptr;
    // Cleared for each send so a full-disk flag from an earlier send cannot add its line to this
    // send's alert.
    noSpace_ = false;
    // Each branch returns on failure, so the log entry, the outcome record and the button update
    // below happen only for a send that went.
    if (target == PMString(kQuillon)) {
        if (!SendToQuillonTarget(settings, document, baseName)) return;
        method = "1";
    } else if (target == PMString(kFolder)) {
        if (!SendToFolderTarget(settings, document, fileName)) return;
        method = "2";
    } else if (target == PMString(kIDServer)) {
        if (!SendToIDServerTarget(settings, document, baseName, fileName)) return;
        method = "3";
    } else if (target == PMString(kFTP)) {
        if (!SendToFTPTarget(settings, document, fileName)) return;
        method = "4";
    } else {
        return;  // no target this plug-in knows
    }

    // The entry is dated from the send's start and records the method code the chosen branch set.
    mapper->UpdateMonitorLog(
        docRef, QLActiveMapper::DatedEntry("send_to_quillon_at", start, {{"method", QLTextUtils::Literal(method)}}));
    // A folder or hot-folder send is complete here; an upload's completion is
    // told when its worker has ended.
    if (target == PMString(kFolder) || target == PMString(kIDServer))
        QLSendEvents::Record({QLUploadOutcome::kSent, target.GetUTF8String(), sentFile_, ""});
    // An upload now runs: the Upload button goes off at once, not only at
    // the progress task's next run.
    QLPanelUtils::UpdateQLPanelBtnStates();

    // The hot-folder send closes the document after its ticket is written; CanClose decides
    // whether the close is attempted at all.
    if (target == PMString(kIDServer)) {
        InterfacePtr<IDocFileHandler> files(GetExecutionContextSession(), UseDefaultIID());
        if (files && files->CanClose(docRef)) files->Close(docRef, kFullUI, kTrue);
    }
}

// Folder and hot-folder targets always pass. An upload target passes only when UploadRunning is
// false, that is, when g_sendToAllowed is set and no worker runs. The alert key picks the Quillon
// or FTP wording by target.
bool16 QLSendPipeline::MayUpload(const PMString& target) {
    // The hand-off values belong to a running worker until it ends: a send
    // that would upload waits for no one and is refused. Only an upload's
    // send stages them (QLUploadHandOff::Stage).
    const bool uploadTarget = target == PMString(kQuillon) || target == PMString(kFTP);
    if (!UploadRunning() || !uploadTarget) return kTrue;
    CAlert::InformationAlert(
        Key(target == PMString(kQuillon) ? "0x6c2d1kQLUIPDFUploadError" : "0x6c2d1kQLUIPDFFTPUploadError"));
    return kFalse;
}

// Order: the user name check, the PDF export, the document data, then the staged order and the
// worker start. If the worker does not start, this method does not undo the PDF or the document
// data already written.
bool16 QLSendPipeline::SendToQuillonTarget(const IQLSettings& settings, IDocument* document, const PMString& baseName) {
    if (settings.GetUserName().IsEmpty()) {
        CAlert::WarningAlert(Key("0x6c2d1kQLUIServerDetailsError"));
        return kFalse;
    }
    std::string pdf;
    // The PDF takes the document's base name in the plug-in folder; pdf receives its UTF-8 path
    // and is moved into the order.
    if (!ExportPDFToTemp(baseName, pdf)) {
        CAlert::WarningAlert(SendFailure("0x6c2d1kQLUISendToQuillonError"));
        return kFalse;
    }
    UpdateDocumentData(document);
    // Without a selected project the order gets an empty project id; the page-number text uses the
    // range text only when the range button was chosen.
    const auto project = SelectedProject();
    InterfacePtr<IDocument> front = FrontDocument();
    QLUploadHandOff::Stage(QLUploadOrder::ToQuillon(
        QLServerSettings::Read(settings), std::move(pdf),
        project ? std::to_string(project->GetProjectXMLID()) : std::string(), MatchingStatusIDs().GetUTF8String(),
        QLPanelUtils::GetPageNumberString(front, 1, choices_.range ? choices_.rangeText : PMString()).GetUTF8String()));
    // The worker is started with UploadPdfFile; a failed start shows the same alert as an upload
    // refused by MayUpload.
    if (!QLUploadWorker::Start(UploadPdfFile)) {
        CAlert::InformationAlert(Key("0x6c2d1kQLUIPDFUploadError"));
        return kFalse;
    }
    return kTrue;
}

// The export itself happens inside SendToFolder; the document data is written only after it
// succeeds.
bool16 QLSendPipeline::SendToFolderTarget(const IQLSettings& settings, IDocument* document, const PMString& fileName) {
    if (!SendToFolder(settings.GetFolderPath(), fileName)) {
        CAlert::WarningAlert(SendFailure("0x6c2d1kQLUISendToFolderError"));
        return kFalse;
    }
    UpdateDocumentData(document);
    return kTrue;
}

// The project code is the selected project's file-name text, or empty without a project; the
// status id comes from MatchingStatusIDs.
bool16 QLSendPipeline::SendToIDServerTarget(const IQLSettings& settings, IDocument* document, const PMString& baseName,
                                            const PMString& fileName) {
    PMString projectCode = QLTextUtils::Literal("");
    if (const auto project = SelectedProject()) projectCode = project->GetPrjFileNameText();
    if (!SendToIDServer(document, settings.GetIDServerPath(), baseName, fileName, projectCode, MatchingStatusIDs())) {
        CAlert::WarningAlert(SendFailure("0x6c2d1kQLUISendToIDServerError"));
        return kFalse;
    }
    UpdateDocumentData(document);
    return kTrue;
}

// The host must be set before the URL is built. FtpUrl yields nothing for values it rejects, and
// that case is alerted without a full-disk line because nothing has been written yet.
bool16 QLSendPipeline::SendToFTPTarget(const IQLSettings& settings, IDocument* document, const PMString& fileName) {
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
    std::string pdf;
    // The temp PDF is named after fileName, the same name FtpUrl was given, so the local file and
    // the remote name match.
    if (!ExportPDFToTemp(fileName, pdf)) {
        CAlert::WarningAlert(SendFailure("0x6c2d1kQLUISendToFTPError"));
        return kFalse;
    }
    UpdateDocumentData(document);

    QLUploadHandOff::Stage(QLUploadOrder::ToFTP(settings, *url, std::move(pdf)));

    if (!QLUploadWorker::Start(UploadPdfFile)) {
        CAlert::InformationAlert(Key("0x6c2d1kQLUIPDFFTPUploadError"));
        return kFalse;
    }
    return kTrue;
}

PMString QLSendPipeline::MatchingStatusIDs() const {
    // The code shown selected: several codes may share its name.
    if (const auto status = choices_.status) return QLStatusChoice::IDText(*status);
    // No project's status is shown: the first code of the shown name.
    const PMString& status = choices_.statusText;
    // The status codes are read anew on every call.
    K2Vector<StatusCodeInfo> codes;
    QLProjectsFileReader::GetStatusCodesInfo(codes);
    // The first code of that name: ids of several written one after the
    // other would name another status.
    return QLPanelUtils::MatchingStatusID(codes, status);
}

// Without a full disk the key is returned as it is, to be translated where shown. With a full disk
// the key is translated here so the English line can follow it, and the result is marked
// untranslatable so it is shown as built.
PMString QLSendPipeline::SendFailure(const char* key) const {
    if (!noSpace_) return Key(key);
    PMString message(key);
    message.Translate();
    message.Append("\nThe disk is full: the file could not be written.");
    message.SetTranslatable(false);
    return message;
}

// The POSIX path is built first and converted with GetAsMacPath for the export, while the POSIX
// form is the one checked for existence and returned. For example, folder "/A/QL" and name "Spread
// 1" give "/A/QL/Spread 1.pdf".
bool16 QLSendPipeline::ExportPDFToTemp(const PMString& name, std::string& out) {
    const PMString preset = choices_.preset;
    const PMString folder = QLPathUtils::GetQuillonFolderPath();
    // Without a plug-in folder the path would name the file system's root.
    if (folder.IsEmpty() || QLSendPaths::LeavesFolder(name)) return kFalse;
    const std::string posixPath = folder.GetUTF8String() + "/" + name.GetUTF8String() + ".pdf";
    std::string nativePath;
    if (!QLPathUtils::GetAsMacPath(posixPath.c_str(), &nativePath)) return kFalse;
    // A PDF left from an earlier send under the same name must not pass for
    // this export: the export itself has to succeed.
    if (!ExportAsPDF(preset, QLTextUtils::Literal(nativePath))) return kFalse;
    // The file must exist after the export as well, so an export that reports success without
    // producing the file still fails here.
    if (!FileUtils::DoesFileExist(FileUtils::PMStringToSysFile(QLTextUtils::Literal(posixPath)))) return kFalse;
    // The path as the file system names it (UTF-8 here), whole.
    out = posixPath;
    return kTrue;
}

// Falls back to the default preset when the named one is missing. It then builds a PDF export
// command with its UI suppressed and sets the output pages: the range's pages, every spread when
// the preset exports spreads, or every page. On failure noSpace_ records whether the global error
// was out of space; on success the duration goes to the document's PDF-generation time and to the
// activity log.
bool16 QLSendPipeline::ExportAsPDF(const PMString& preset, const PMString& path) {
    InterfacePtr<IDocument> document = FrontDocument();
    InterfacePtr<IPDFExportPresetList> presets(QLWorkspace::Query(), UseDefaultIID());
    if (!document || !presets) return kFalse;

    // A negative index means the name is unknown; if the default preset's name is unknown too, the
    // export fails below.
    int32 index = presets->GetStyleIndexByName(preset);
    if (index < 0) index = presets->GetStyleIndexByName(QLTextUtils::Literal(IPDFExportPresetList::kDefaultPresetName));
    PDFExportSettings settings;
    if (index < 0 || !presets->GetNthStyleSettings(index, settings)) return kFalse;

    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kPDFExportCmdBoss));
    InterfacePtr<IPDFExportCmdData> data(command, UseDefaultIID());
    if (!command || !data) return kFalse;
    // The settings keep a pointer to this stack object, so the bar must outlive ProcessCommand;
    // both sit in this method.
    RangeProgressBar progress(Key("0x6c2d1kQLUIGeneratingPDFKey"), 0, 100);
    progress.SetPosition(0);
    settings.progressBar = &progress;

    // Set before the page choice below, which reads exportSpreads back from the command data.
    data->SetExportSettings(settings);
    data->SetOutputFile(FileUtils::PMStringToSysFile(path));
    data->SetUIFlags(kSuppressUI);

    InterfacePtr<IPageList> pageList(document, UseDefaultIID());
    IDataBase* db = ::GetDataBase(document);
    UIDList items(db);
    // A range that yields no pages fails the export. With no range, spreads off and no page list,
    // items stays empty.
    if (choices_.range) {
        if (!pageList || !pageList->PagesFromRangeText(choices_.rangeText, kPageRangeDefaultRules, items))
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
    // Cleared and pointed at the document's database before the UIDs are appended, so only this
    // export's items are output.
    outputPages->Clear();
    outputPages->SetDataBase(db);
    for (int32 i = 0; i < items.Length(); ++i) outputPages->AppendOutputPageUID(items[i]);

    QLActiveMapper* mapper = QLActiveMapper::QLActiveMapperFactory();
    const int32 start = mapper->Time();
    if (CmdUtils::ProcessCommand(command) != kSuccess) {
        // Read before the reset; resetting keeps this failure's code from lingering in the global
        // error state after the export.
        noSpace_ = ErrorUtils::PMGetGlobalErrorCode() == kNoSpaceError;
        ErrorUtils::PMSetGlobalErrorCode(kSuccess);
        return kFalse;
    }
    // Time counts seconds within a day, so a negative difference means the export ran past
    // midnight: a start of 86390 and an end of 10 give -86380, plus 86400, which is 20 seconds.
    int32 duration = mapper->Time() - start;
    if (duration < 0) duration += 24 * 3600;  // the export ran past midnight
    const UIDRef docRef = ::GetUIDRef(document);
    mapper->ModifyPdfGenerationTime(docRef, duration);
    PMString durationText = QLTextUtils::Literal("");
    QLActiveMapper::TimeConversion(duration, durationText);
    // A copy marked untranslatable, so the preset's name is logged as it is.
    PMString presetName = preset;
    presetName.SetTranslatable(false);
    mapper->UpdateMonitorLog(docRef, QLActiveMapper::DatedEntry("pdf_generation_at", start,
                                                                {{"duration", durationText}, {"preset", presetName}}));
    return kTrue;
}

// The folder must exist. A name that leaves the folder is refused without an alert here, and
// SendToFolderTarget shows the failure alert. ".pdf" is added unless the extension is already pdf:
// "Ad" becomes "<folder>/Ad.pdf", while "Ad.pdf" stays as it is. sentFile_ is set before the
// export, so it names the file even when the export then fails.
bool16 QLSendPipeline::SendToFolder(const PMString& folderPath, const PMString& fileName) {
    const PMString preset = choices_.preset;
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

// Needs a saved document, because the ticket names its file path, and an existing hot folder. The
// ticket is written as "<hotFolder>/<documentName>.xml" and names the document file fileName, with
// ".indd" added when missing. With a range, only the range's pages go into the ticket.
bool16 QLSendPipeline::SendToIDServer(IDocument* document, const PMString& hotFolder, const PMString& documentName,
                                      const PMString& fileName, const PMString& projectCode, const PMString& statusID) {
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
        if (choices_.range)
            pageList->PagesFromRangeText(choices_.rangeText, kPageRangeDefaultRules, pages);
        else
            for (int32 i = 0; i < pageList->GetPageCount(); ++i) pages.Append(pageList->GetNthPageUID(i));
    }

    QLXmlDataHandling writer;
    const bool16 written =
        writer.ExportXML(ticketPath, documentPath, ticketName, document, pages, projectCode, statusID);
    // Read whatever the result, so a ticket that failed for lack of space reaches SendFailure.
    noSpace_ = writer.TicketNoSpace();
    sentFile_ = QLSendEvents::FileName(ticketPath.GetUTF8String());
    return written;
}

// Nothing changes without a selected project, the workspace's stored paths or a document. The data
// command records the shown status (when there is one), the project id and the file name. For a
// document saved before the send, the method also saves any modification the command caused, adds
// the document's path and project to the stored paths, and restores the modified flag.
void QLSendPipeline::UpdateDocumentData(IDocument* document) {
    const auto project = SelectedProject();
    InterfacePtr<IQLDocumentPathList> storedPaths(QLWorkspace::Query(), UseDefaultIID());
    if (!project || !document || !storedPaths) return;

    // Taken before any command runs, so both flags can be compared and restored below.
    const bool16 wasModified = document->IsModified();
    const bool16 wasSaved = document->IsSaved();
    const UIDRef docRef = ::GetUIDRef(document);

    InterfacePtr<ICommand> setData(CmdUtils::CreateCommand(kQLSetDocumentDataCmdBoss));
    InterfacePtr<IQLDocumentData> data(setData, UseDefaultIID());
    if (!setData || !data) return;
    if (const auto status = choices_.status) data->SetStatusID(status->id);
    data->SetProjectID(project->GetProjectXMLID());

    const IDFile file = document->GetFile();
    // A document without a file gets no data at all: the command is built but never processed.
    if (file.IsEmpty()) return;
    PMString documentName = file.GetFileName();
    documentName.SetTranslatable(false);
    data->SetDocumentName(documentName);
    setData->SetItemList(UIDList(docRef));
    CmdUtils::ProcessCommand(setData);

    if (!wasSaved) return;
    // A save happens only when the data command changed the flag; for example, a clean document
    // that the command marked modified is saved with its new data.
    if (document->IsModified() != wasModified) {
        InterfacePtr<IDocFileHandler> files(GetExecutionContextSession(), UseDefaultIID());
        if (files && files->CanSave(docRef)) files->Save(docRef, kSuppressUI);
    }
    InterfacePtr<ICommand> setPaths(CmdUtils::CreateCommand(kQLSetDocumentPathListCmdBoss));
    InterfacePtr<IQLDocumentPathList> paths(setPaths, UseDefaultIID());
    if (setPaths && paths) {
        // The command is given the whole stored list plus the new entry for this document's path
        // and project.
        paths->SetPaths(storedPaths->GetPaths());
        paths->AddPath(QLDocumentPathEntry{QLTextUtils::Literal(file.GetPath()), project->GetProjectXMLID()});
        CmdUtils::ProcessCommand(setPaths);
    }
    // Restored even after a save, so the document's modified state is what it was before the send.
    document->SetModified(wasModified);
}
