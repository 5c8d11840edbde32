#pragma once
// The host's services for plug-ins beyond documents and user interface, and
// the host program's handle on them: the host clock (real or virtual), the
// idle-task scheduler, the application's foreground/background state, PDF
// export (presets and the export command) and documents' XMP metadata.
//
// The host application makes one as it starts, before its session and
// workspace (the constructor registers the classes: IIdleTaskMgr and
// IApplicationState on kSessionBoss, IPDFExportPresetList on kWorkspaceBoss,
// IXMPMetadata on kDocBoss, the command kPDFExportCmdBoss, the document data
// block of the XMP packet and the string kPDFExportProgressString), installs
// the clock as the host clock, hands its idle scheduler and application state
// to the implementations of IIdleTaskMgr and IApplicationState (Serve), and
// drops it last. Main thread only, except
// the clock's and the application state's reads.
#include <string>
#include <vector>

#include "host/app/ApplicationState.h"
#include "host/app/HostClock.h"
#include "host/app/IdleScheduler.h"
#include "host/app/XMPArrayProperty.h"
#include "host/sdk/IDFile.h"
#include "host/sdk/PDFExportSettings.h"
#include "host/sdk/UIDRef.h"

inline constexpr ImplementationID kIdleTaskMgrImpl{kHostPrefix + 100};
inline constexpr ImplementationID kApplicationStateImpl{kHostPrefix + 101};
inline constexpr ImplementationID kPDFExportPresetListImpl{kHostPrefix + 102};
inline constexpr ImplementationID kPDFExportCmdImpl{kHostPrefix + 103};
inline constexpr ImplementationID kPDFExportCmdDataImpl{kHostPrefix + 104};
inline constexpr ImplementationID kOutputPagesImpl{kHostPrefix + 105};
inline constexpr ImplementationID kXMPMetadataImpl{kHostPrefix + 106};

class HostServices {
public:
    HostServices();
    ~HostServices();
    HostServices(const HostServices&) = delete;
    HostServices& operator=(const HostServices&) = delete;

    // The host application's services; null before it made them.
    static HostServices* Instance();
    // Registers the classes (also done by the constructor; again changes nothing).
    static void RegisterClasses();

    HostClock& GetClock() { return clock_; }
    IdleScheduler& GetIdleScheduler() { return idle_; }
    ApplicationState& GetApplicationState() { return state_; }

    // The PDF export presets, in the host's order.
    static std::vector<PDFExportSettings> GetExportPresets();

    // Exports a document with a preset (by name) to a PDF file through the
    // export command: every page, or every spread when the preset exports
    // spreads. False with the reason in `message` (an unknown preset, a
    // document that is not open, or the command's failure).
    static bool ExportPDF(const UIDRef& doc, const PMString& presetName, const IDFile& file, std::string& message);

    // The array properties of a document's XMP metadata with their items (the
    // activity records among them); empty when the document has none.
    static std::vector<XMPArrayProperty> ReadXMPArrays(const UIDRef& doc);
    // The document's XMP packet text; "" when it has no metadata.
    static std::string ReadXMPPacket(const UIDRef& doc);

private:
    HostClock clock_;
    ApplicationState state_;
    IdleScheduler idle_{clock_, state_};
    IClockSource* previousClock_ = nullptr;
};
