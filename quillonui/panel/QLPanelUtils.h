#pragma once
// Static helpers shared by every part of the plug-in.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/sdk/K2Vector.h"
#include "host/sdk/PMString.h"
#include "quillonui/QLPanel/StatusCodeInfo.h"
#include "quillonui/xml/QLRelinkPaths.h"

class IControlView;
class IDocument;
class QLPanelNodeData;

class QLPanelUtils {
public:
    QLPanelUtils() = delete;

    // Panel functions. Each looks the panel and its widgets up anew; with the
    // panel not yet made they find nothing and do nothing.

    // The control view of a widget on a panel (any depth), owned by the
    // caller; null when the panel or the widget is missing.
    static IControlView* GetWidgetOnPanel(WidgetID panelWidgetID, WidgetID widgetID);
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

    // Page-list text: the pages of the document named by `rangeText` ("" =
    // all pages) as runs of page names; form 0 for display, 1 for requests.
    static PMString GetPageNumberString(IDocument* document, int16 form, const PMString& rangeText);

    // Folder and path functions.

    // The plug-in folder: the user's application support folder followed by
    // "/Quillon", as a POSIX path without a trailing separator, marked as not
    // to be translated. Creates the folder when it is missing. Empty when the
    // system reports no application support folder for the user.
    static PMString GetQuillonFolderPath();
    // Sets `path` to the cached projects document, the plug-in folder's
    // projects.xml; true when that file exists (and the path is not empty).
    static bool16 GetQLProjectsFilePath(PMString& path);
    // Converts a POSIX path to the host's native path form and back. On this
    // host both forms are the POSIX one, so the path is copied unchanged,
    // whatever its length. False (and `out` untouched) when either pointer is
    // null.
    static bool16 GetAsMacPath(const char* posixPath, std::string* nativePath);
    static bool16 GetAsUnixPath(const char* nativePath, std::string* posixPath);

    // Readers of one value of the cached projects document. Each reads the
    // document afresh; when there is none, or it does not parse, the argument
    // keeps its value.

    // Appends all status codes of the document.
    static void GetStatusCodesInfo(K2Vector<StatusCodeInfo>& list);
    // Appends the relink path pairs of the document's `replacepaths`.
    static void GetRelinkPaths(QLRelinkPaths& pairs);
    // Sets `allowed` after the document's `create_projects` (callers preset 0).
    static void GetCreateProjects(int16& allowed);

    // Client system details (the header lines sent with every request).

    // The facts the details are made of; a value the system did not give is
    // empty (texts) or missing (numbers).
    struct SystemFacts {
        std::optional<std::string> hardwareModel;  // UTF-8
        std::string fullName;                      // UTF-8
        std::string hostName;                      // UTF-8
        std::optional<uint64_t> physicalMemory;    // bytes
        std::optional<int64_t> processorCount;
    };
    // Reads the facts from the running system: the firmware's product name
    // (or the device tree's model), the user's full name from the password
    // database, the host name, the physical memory and the processors online.
    static SystemFacts ReadSystemFacts();

    // Appends the operating system text: the machine's hardware model, or
    // "Unknown Mac Operating System" when it cannot be read.
    static void GetSystemOSInfo(PMString& os);
    static void GetSystemOSInfo(PMString& os, const SystemFacts& facts);
    // Appends to each argument in turn its text: the user's full name, the
    // computer's name, the processor line, the memory in whole gigabytes and
    // the screen text, each with its fall-back text.
    static void GetSystemDetails(PMString& user, PMString& workstation, PMString& processor, PMString& memory,
                                 PMString& screen);
    static void GetSystemDetails(const SystemFacts& facts, PMString& user, PMString& workstation, PMString& processor,
                                 PMString& memory, PMString& screen);

    // Text functions.

    // A copy of UTF-8 text in the platform's 8-bit system encoding (Mac
    // Roman); characters that encoding lacks become '?'. The caller owns the
    // copy.
    static std::string GetSystemEncodedString(std::string_view utf8);
    // The host string as UTF-8 bytes (for libcurl).
    static std::string PMStringToUTF8(const PMString& text);
    // The host string as UTF-8 bytes (for the XML parser and writer).
    static std::string GetXercesCompatibleString(const PMString& text);

    // Diagnostic log (QLPanelUtilsLog.cpp).

    // Writes the list of the documents sent from this workstation to the
    // selected project that still exist, one full path per line, into the
    // plug-in folder, and tells the user whether it worked ("Log file
    // generated." or "Log file generation failed."). The file appears whole
    // or not at all: a failed write leaves no file behind and an older log of
    // the same name as it was.
    static void CreateDebugLog();
    // The log file's name: the project name (every "/" replaced by "-"), "_",
    // the server id, "_", the local time as day, month, four-digit year, "_",
    // hours, minutes and seconds (strftime "%d%m%Y_%H%M%S"), and ".log".
    static PMString GetDebugLogFileName(const PMString& projectName, int32 projectServerID, int64 localMilliseconds);

    // Group overview (QLPanelUtilsGroupOverview.cpp). The group overview is
    // shown by an extension panel of the host that is still to come; until
    // then these do nothing, so the Group Overview button and the group
    // overview action do nothing either.

    // Loads the group overview extension.
    static void ShowGroupOverviewPanel();
    // Registers the listeners for the extension's ready and popup events.
    static void AddGroupOverviewEventListeners();
    // Builds and keeps the group overview's address for the group (-1: all).
    static void SetGroupOverviewAddress(int32 groupServerID);
    // Sends the kept address to the extension.
    static void DispatchGroupOverviewAddress();
    // The project server id for which the extension last asked for the
    // document popup menu (read when that menu is opened without a widget);
    // -1 until it asks.
    static int32 groupOverviewMenuXMLID;
};
