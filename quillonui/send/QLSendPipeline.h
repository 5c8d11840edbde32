#pragma once
// The send of the front document to the target of the settings, once the
// send dialog's OK has passed its checks: a PDF exported for the Quillon
// server, an FTP server or a folder, or a job ticket for an InDesign Server
// hot folder; the document data that links the document to the project; the
// activity log's entry; and, for the two upload targets, the upload staged
// (QLUploadHandOff) and started on the upload worker. Every failure is told
// to the user as an alert. Main thread.
#include <optional>
#include <string>
#include <utility>

#include "host/sdk/HostTypes.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/PMString.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"
#include "quillonui/QLPanel/StatusCodeInfo.h"

class IDocument;
class IQLSettings;

class QLSendPipeline {
public:
    // What the send dialog chose, read from its widgets once at OK.
    struct Choices {
        PMString preset;        // the PDF preset's name
        bool16 range = kFalse;  // the page-range button is selected
        PMString rangeText;     // the page-range box's text
        PMString fileName;      // the file name field's text
        PMString statusText;    // the status drop-down's text
        // The selected project's status the drop-down shows selected;
        // nothing without a project or a selection.
        std::optional<StatusCodeInfo> status;
    };

    explicit QLSendPipeline(Choices choices) : choices_(std::move(choices)) {}

    // Sends `document` to the target of `settings`.
    void Send(const IQLSettings& settings, IDocument* document);

    // Exports the front document to the plug-in folder as `name` plus
    // ".pdf" and sets `out` to the PDF's path; false when no PDF was made.
    bool16 ExportPDFToTemp(const PMString& name, std::string& out);
    // Exports the front document with `preset` (or the default preset) to
    // `path`, the chosen pages or all; true on success.
    bool16 ExportAsPDF(const PMString& preset, const PMString& path);
    // The folder target: the PDF written to `folderPath` as `fileName`.
    bool16 SendToFolder(const PMString& folderPath, const PMString& fileName);
    // The InDesign Server target: the job ticket written to the hot folder.
    bool16 SendToIDServer(IDocument* document, const PMString& hotFolder, const PMString& documentName,
                          const PMString& fileName, const PMString& projectCode, const PMString& statusID);
    // Links the document to the selected project in its document data and
    // the stored paths.
    void UpdateDocumentData(IDocument* document);

    // The front document, or nothing.
    static InterfacePtr<IDocument> FrontDocument();
    // The project selected in the panel, when the selected node is a project.
    static std::optional<QLPanelNodeData> SelectedProject();

private:
    // False (with an alert) when the target uploads and an upload still
    // runs: the upload values belong to the running worker until it ends.
    bool16 MayUpload(const PMString& target);
    // Each target's send: true when it went, having told the user otherwise.
    bool16 SendToQuillonTarget(const IQLSettings& settings, IDocument* document, const PMString& baseName);
    bool16 SendToFolderTarget(const IQLSettings& settings, IDocument* document, const PMString& fileName);
    bool16 SendToIDServerTarget(const IQLSettings& settings, IDocument* document, const PMString& baseName,
                                const PMString& fileName);
    bool16 SendToFTPTarget(const IQLSettings& settings, IDocument* document, const PMString& fileName);
    // The ids, in decimal, of the status the send means: the code shown
    // selected, else the first code of the cached projects document with
    // the status drop-down's text.
    PMString MatchingStatusIDs() const;
    // A send's failure alert; when the export or the ticket failed for a
    // full disk, a line saying so follows the key's text.
    PMString SendFailure(const char* key) const;

    Choices choices_;
    // The last PDF export or ticket of this send failed for lack of space.
    bool noSpace_ = false;
    // The name of the file the last folder or hot-folder send wrote.
    std::string sentFile_;
};
