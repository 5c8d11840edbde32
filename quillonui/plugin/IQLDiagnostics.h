#pragma once
// Lets the headless host drive and look at what the plug-in does, without a
// panel: the projects tree it builds, the server requests with the stored
// settings, and the uploads. On the session boss. Main thread only; an
// upload runs on a worker thread of the plug-in's own, which this object
// joins before it goes.
#include <functional>
#include <string>
#include <vector>

#include "host/sdk/IPMUnknown.h"
#include "host/sdk/NodeIDClass.h"
#include "host/sdk/PMString.h"
#include "host/sdk/UIDRef.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/common/QLUploadOutcome.h"
#include "quillonui/outbox/QLRetryAnswer.h"

class IQLDiagnostics : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IQLDIAGNOSTICS;

    // Builds the projects tree from the projects document at `path` exactly
    // as the Projects panel builds it, and answers it as text, one line per
    // node, depth first in display order, two blanks of indent per level
    // below the root (UTF-8, each line ending in "\n"):
    //   Root
    //     G <name> [id=<server id> node=<node number>]
    //       P <name> [id=<server id> node=<node number>] status=<ids,...> pages=<from-to,...>
    // Parse errors are shown as alerts; the tree is then "Root" alone.
    virtual std::string DumpProjectTree(const PMString& path) = 0;
    // The same text handed to `sink` a line at a time as it is made, so that
    // the text of a large or deep tree is never held whole.
    virtual void WriteProjectTree(const PMString& path, const std::function<void(const std::string& line)>& sink) = 0;

    // The path of the cached projects document in the plug-in folder, whether
    // or not it exists (empty when the user has no application support
    // folder).
    virtual PMString GetCachedProjectsPath() = 0;

    // Server requests, made as the panel makes them, with the workspace's
    // settings (UserName, Password, ServerURL and the proxy settings). The
    // alerts of the exchange are shown as the plug-in shows them. Without
    // settings they do nothing (and answer false / -1).

    // Downloads the projects document; true when the cached projects
    // document was replaced. `authenticated` becomes 1 when the server
    // accepted the credentials (callers preset 0).
    virtual bool16 DownloadProjects(int16& authenticated) = 0;
    // Asks the server to set the status of pages of a project.
    virtual void ChangeStatus(int32 projectID, const PMString& pageNumbers, const PMString& statusID) = 0;
    // Creates a project in a group; answers its server id, or -1.
    virtual int32 CreateNewProject(int32 projectGroupID, const PMString& pageNumbers,
                                   const PMString& projectName) = 0;

    // Uploads, one at a time, on a worker thread.
    struct UploadRequest {
        enum Kind { kHTTP, kFTP };
        Kind kind = kHTTP;
        std::string file;       // the PDF's path
        // HTTP: the project's server id, the status id and the page numbers
        // sent with the file, as texts.
        std::string projectID;
        std::string statusID;
        std::string pageNumbers;
        // FTP: the complete URL of the target file.
        std::string url;
    };
    struct UploadState {
        bool running = false;
        int32 percent = 0;     // g_UploadPercent
        bool httpFailed = false;  // g_UploadError
        int32 ftpCode = 0;     // g_FTPUploadError
        bool cancelled = false;   // g_UploadCancelled: the user cancelled it
        int64 bytesDone = 0;      // the bytes of the file sent so far
        int64 bytesTotal = 0;     // the file's size; 0 while unknown
        // How it ended, once it has (`running` false), as the plug-in judges
        // every upload's end.
        QLUploadOutcome outcome;
    };
    // Starts an upload with the workspace's settings (HTTP: user name,
    // password, server URL and proxy; FTP: the FTP login and mode). False
    // when an upload is still running or there are no settings.
    virtual bool16 StartUpload(const UploadRequest& request) = 0;
    // The progress and outcome of the last upload; `running` stays true
    // until its worker has ended (an upload of these commands, or of a send
    // and its FTP retries).
    virtual UploadState GetUploadState() = 0;
    // True when no upload runs and its outcome has been dealt with: no worker,
    // the send allowed again, no HTTP failure and no FTP code left for the
    // upload progress task to show, and a send's end reported. The one rule
    // every wait of the headless host for an upload goes by.
    virtual bool16 IsUploadSettled() = 0;

    // The outbox: the PDFs of failed or cancelled uploads kept to be sent
    // again.
    struct OutboxEntry {
        std::string id;
        std::string target;   // the send target's text
        std::string file;     // the PDF's name, the name it is sent under
        std::string reason;   // why its last upload failed
        std::string address;  // the server or FTP address, without any password
    };
    // The entries, oldest failure first (a damaged one is set aside with a
    // warning alert).
    virtual std::vector<OutboxEntry> GetOutboxEntries() = 0;
    using OutboxRetry = QLRetryAnswer;
    // Sends the entry again on the upload worker with the settings of now;
    // queued while an upload runs. `message` says why for kUnknown and
    // kNotStarted.
    virtual OutboxRetry RetryOutboxEntry(const std::string& id, std::string& message) = 0;
    // Removes the entry and its PDF; false for an unknown ID or the entry
    // being uploaded.
    virtual bool16 DiscardOutboxEntry(const std::string& id) = 0;

    // Cancels the running upload as the Cancel Upload action does; false
    // when no upload runs. The worker ends on its own soon after.
    virtual bool16 CancelUpload() = 0;

    // What the plug-in recorded of the sends that ended since the last call,
    // oldest first: a completed send (any target), a failed or a cancelled
    // background upload. `target` is the send target's text, `file` the
    // file's name without its folder (for a hot folder the job ticket's),
    // `reason` what ended a failed or cancelled upload.
    using SendEvent = QLUploadOutcome;
    virtual std::vector<SendEvent> TakeSendEvents() = 0;

    // The activity log.

    // The tracking entries held for a document, in the order they were
    // added (UTF-8).
    virtual std::vector<std::string> GetActivityEntries(const UIDRef& document) = 0;

    // The Projects panel.

    // The tree the panel's data model holds, in the form of DumpProjectTree;
    // "" when the model holds none (no cached projects document). False while
    // the panel has not been made (it is made when first shown).
    virtual bool16 DumpPanelTree(std::string& tree) = 0;
    // The page-list text of the document's pages named by `rangeText` ("" =
    // all pages), form 0 for display, 1 for requests; "" without a document.
    virtual PMString GetPageNumberString(const UIDRef& document, int16 form, const PMString& rangeText) = 0;
    // The node of the panel's tree that `path` names: the names from a
    // top-level group down joined by "/" (the first node of each name), or
    // "id=N" for the project with server id N, or "group=N" for the group
    // with server id N. The invalid node ID when the tree holds none.
    virtual NodeID FindPanelNode(const PMString& path) = 0;

    // The plug-in's implementations in registration order: the
    // implementation ID's name, its offset from kQLUIPrefix and the host base
    // class or interface it fills.
    struct Implementation {
        std::string name;
        int64 offset = 0;
        std::string base;
    };
    virtual std::vector<Implementation> GetImplementations() = 0;
    // The preferences.

    // Opens the host's Preferences dialog on the plug-in's page, as the
    // plug-in's Preferences action does (QLPrefsUtils::ShowPrefsDialog);
    // false when it could not be opened.
    virtual bool16 ShowPrefsDialog() = 0;
};
