#pragma once
// The plug-in's static helpers under one name. The panel functions are
// defined here in the panel (QLPanelUtils.cpp), with the page-list text, the
// diagnostic log and the group overview beside them (QLPanelUtilsPageList.cpp,
// QLPanelUtilsLog.cpp, QLPanelUtilsGroupOverview.cpp). The other sections
// forward to the classes that hold them; the plug-in's code calls those
// classes directly:
//   folders and paths     common/QLPathUtils
//   client system details common/QLSystemDetails
//   text                  common/QLTextUtils
//   projects document     xml/QLProjectsFileReader
//   document-open flow    docopen/QLRelink, QLCopyCheck, QLStatusOnOpen
//                         (forwarders in docopen/QLPanelUtilsDocOpen.cpp)
#include <string>
#include <string_view>

#include "host/sdk/K2Vector.h"
#include "host/sdk/PMString.h"
#include "host/sdk/UIDRef.h"
#include "quillonui/QLPanel/StatusCodeInfo.h"
#include "quillonui/common/QLPathUtils.h"
#include "quillonui/common/QLSystemDetails.h"
#include "quillonui/common/QLTextUtils.h"
#include "quillonui/xml/QLProjectsFileReader.h"
#include "quillonui/xml/QLRelinkPaths.h"

class IControlView;
struct CSXSEvent;
class IDocument;
class QLPanelNodeData;

class QLPanelUtils {
public:
    QLPanelUtils() = delete;

    // Panel functions. They find the panel's widgets through
    // GetWidgetOnPanel (which remembers them while the panel lives); with the
    // panel not yet made they find nothing and do nothing.

    // The control view of a widget on a panel (any depth), owned by the
    // caller; null when the panel or the widget is missing. The Projects
    // panel's widgets, once found, are remembered while the panel lives.
    static IControlView* GetWidgetOnPanel(WidgetID panelWidgetID, WidgetID widgetID);
    // Lets go of the remembered widgets of the Projects panel (its observer
    // calls it as the panel goes).
    static void ForgetPanelWidgets();
    // A copy of the record of the selected tree node; false (record untouched)
    // when none is selected.
    static bool16 GetNodeData(QLPanelNodeData& record);
    // The name of the project the document is linked to, or "".
    static PMString GetProjectNameFromDocument(IDocument* document);
    // Downloads the projects document and rebuilds the tree.
    static void RefreshPanel();
    // Sets the enabled state of the Link, Upload and Generate log buttons.
    static void UpdateQLPanelBtnStates();
    // Selects the project's node and reveals it.
    static void ScrollToProject(int32 projectServerID);
    // Saves the active document before a send, asking first; true when it is
    // saved and the send may go on.
    static bool16 SaveDocument();
    static void ShowUploadDialog();
    static void ShowNewProjectDialog();
    static void ShowProjectDialog();
    // Decides which dialog a send starts with.
    static void HandleUploadButton();

    // The id text of the status named `statusName` where no project's status
    // says which code is meant: the id of the first code of that name in
    // document order, "" when none has it.
    static PMString MatchingStatusID(const K2Vector<StatusCodeInfo>& codes, const PMString& statusName);
    // The status id for `statusName` in the project the document is linked
    // to: that of the status the send dialog would show selected at first
    // for the name (QLStatusChoice); when the project lists no status of
    // that name, MatchingStatusID over the codes of the cached projects
    // document.
    // `project`, when given, is the document's project record to choose from
    // (read from the cached projects document when no panel holds a tree).
    static PMString DefaultStatusID(IDocument* document, const PMString& statusName,
                                    const QLPanelNodeData* project = nullptr);

    // Page-list text: the pages of the document named by `rangeText` ("" =
    // all pages) as runs of page names; form 0 for display, 1 for requests.
    static PMString GetPageNumberString(IDocument* document, int16 form, const PMString& rangeText);

    // Folder and path functions (QLPathUtils).
    static PMString GetQuillonFolderPath() { return QLPathUtils::GetQuillonFolderPath(); }
    static bool16 GetQLProjectsFilePath(PMString& path) { return QLPathUtils::GetQLProjectsFilePath(path); }
    static bool16 GetAsMacPath(const char* posixPath, std::string* nativePath) {
        return QLPathUtils::GetAsMacPath(posixPath, nativePath);
    }
    static bool16 GetAsUnixPath(const char* nativePath, std::string* posixPath) {
        return QLPathUtils::GetAsUnixPath(nativePath, posixPath);
    }

    // Readers of one value of the cached projects document
    // (QLProjectsFileReader).
    static void GetStatusCodesInfo(K2Vector<StatusCodeInfo>& list) { QLProjectsFileReader::GetStatusCodesInfo(list); }
    static void GetRelinkPaths(QLRelinkPaths& pairs) { QLProjectsFileReader::GetRelinkPaths(pairs); }
    static void GetCreateProjects(int16& allowed) { QLProjectsFileReader::GetCreateProjects(allowed); }

    // Client system details (QLSystemDetails).
    using SystemFacts = QLSystemDetails::SystemFacts;
    static SystemFacts ReadSystemFacts() { return QLSystemDetails::ReadSystemFacts(); }
    static void GetSystemOSInfo(PMString& os) { QLSystemDetails::GetSystemOSInfo(os); }
    static void GetSystemOSInfo(PMString& os, const SystemFacts& facts) { QLSystemDetails::GetSystemOSInfo(os, facts); }
    static void GetSystemDetails(PMString& user, PMString& workstation, PMString& processor, PMString& memory,
                                 PMString& screen) {
        QLSystemDetails::GetSystemDetails(user, workstation, processor, memory, screen);
    }
    static void GetSystemDetails(const SystemFacts& facts, PMString& user, PMString& workstation, PMString& processor,
                                 PMString& memory, PMString& screen) {
        QLSystemDetails::GetSystemDetails(facts, user, workstation, processor, memory, screen);
    }

    // Text functions (QLTextUtils).
    static std::string GetSystemEncodedString(std::string_view utf8) {
        return QLTextUtils::GetSystemEncodedString(utf8);
    }
    static std::string PMStringToUTF8(const PMString& text) { return QLTextUtils::PMStringToUTF8(text); }
    static std::string GetXercesCompatibleString(const PMString& text) {
        return QLTextUtils::GetXercesCompatibleString(text);
    }

    // The document-open flow (docopen/: QLStatusOnOpen, QLRelink,
    // QLCopyCheck), run while a document opens.
    static void ChangeStatus(const UIDRef& documentRef);
    static void RelinkPaths(const UIDRef& documentRef);
    static void ValidateMetaData(const UIDRef& documentRef);
    static void SplitLinkPath(const PMString& uriText, PMString& folder, PMString& fileName);

    // Diagnostic log (QLPanelUtilsLog.cpp).

    // Writes the list of the documents sent from this workstation to the
    // selected project that still exist, one full path per line, into the
    // plug-in folder, and tells the user whether it worked ("Log file
    // generated." or "Log file generation failed."). The file appears whole
    // or not at all: a failed write leaves no file behind and an older log of
    // the same name as it was.
    static void CreateDebugLog();
    // The log file's name: the project name (every "/" and control character
    // replaced by "-", cut at a whole character so that the whole name fits
    // NAME_MAX bytes), "_", the server id, "_", the local time as day, month,
    // four-digit year, "_", hours, minutes and seconds (strftime
    // "%d%m%Y_%H%M%S"), and ".log".
    static PMString GetDebugLogFileName(const PMString& projectName, int32 projectServerID, int64 localMilliseconds);

    // Group overview (QLPanelUtilsGroupOverview.cpp). The group overview is a
    // page of the Quillon server shown in an extension panel of the host's
    // extension system, reached through the host's library (SDKPlugPlug).
    // The plug-in loads the extension, sends it the address to show and
    // answers its request for the document popup menu of a project. The
    // library calls the handlers synchronously on the thread that dispatches
    // (always the main thread), so they share these members without a lock.

    // Loads the group overview extension (nothing when the library does not load).
    static void ShowGroupOverviewPanel();
    // Registers the listeners for the extension's ready and popup events,
    // once: until both registrations succeed, every call tries both again.
    static void AddGroupOverviewEventListeners();
    // Builds and keeps the group overview's address for the group (-1: all
    // groups) from the settings: the server URL, the session validation
    // request with the user name and password (each percent-encoded) and the
    // group. Without settings the kept address stays.
    static void SetGroupOverviewAddress(int32 groupServerID);
    // Sends the kept address to the extension.
    static void DispatchGroupOverviewAddress();
    // Listener of the extension's ready event: sends the kept address.
    static void GroupOverviewReadyHandler(const CSXSEvent* event, void* context);
    // Listener of the extension's popup request: its data is a project
    // server id in decimal (leading blanks skipped, reading up to the first
    // character that cannot continue the number); a request whose data does
    // not begin with a number in int32 range is ignored.
    static void ShowPopupMenuHandler(const CSXSEvent* event, void* context);
    // Shows the document popup menu of the project at the mouse, without a
    // widget: it lists the documents sent to that project.
    static void ShowPopupMenu(int32 projectServerID);

    // The address last built by SetGroupOverviewAddress; "" until then.
    static PMString groupOverviewURL;
    // The project server id for which the extension last asked for the
    // document popup menu (read when that menu is opened without a widget);
    // -1 until it asks.
    static int32 groupOverviewMenuXMLID;
    // The Projects panels made and not yet gone: their observer counts
    // itself when it is made and when it goes. Without a panel there are no
    // buttons or progress bar to update.
    static int32 panelsMade;
    static bool IsPanelMade() { return panelsMade > 0; }
    // Counts the Projects panels made and gone: a widget found while the
    // count holds one value and one panel is made belongs to that panel
    // (GetWidgetOnPanel holds it) until the count changes.
    static uint32 panelChanges;
    // True once both listeners are registered; they are never removed.
    static bool eventListenersAdded;
};
