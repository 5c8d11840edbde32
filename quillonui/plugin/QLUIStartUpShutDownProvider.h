#pragma once
// The plug-in's start-up and shut-down service. The host makes it once,
// after every plug-in has loaded, calls Startup, and calls Shutdown when it
// quits. Main thread only. Keeps no data of its own.
//
// Startup composes the client header lines sent with every server request,
// initialises the XML library, installs the plug-in's idle tasks and prunes
// the stored list of sent documents to the files that still exist. Shutdown
// deletes the cached projects document, uninstalls the idle tasks and waits
// for an upload worker that still runs.
#include <string>
#include <string_view>

#include "host/sdk/IStartupShutdownService.h"
#include "host/sdk/ObjectModel.h"
#include "host/sdk/PMString.h"

class QLUIStartUpShutDownProvider : public CPMUnknown<IStartupShutdownService> {
public:
    explicit QLUIStartUpShutDownProvider(Boss* boss) : CPMUnknown<IStartupShutdownService>(boss) {}

    // IStartupShutdownService
    void Startup() override;
    void Shutdown() override;

    // Composes the eight client header lines from the system's details and
    // the host's version, and stores them in the process-wide lines. Called
    // before any request or upload exists.
    static void UpdateSystemInfo();
    // One client header line: `prefix` and `text` in the platform's 8-bit
    // encoding, every control character (a line end above all, which would
    // start another header) replaced by a blank. No length limit.
    static std::string HeaderLine(std::string_view prefix, const PMString& text);
    // Installs the idle tasks: the two activity trackers on the service's
    // boss `serviceBoss` to run at once, then the upload progress task on the
    // session boss, first run after 100 ms. False, with the rest left alone,
    // when a task cannot be obtained.
    static bool InstallIdleTasks(const IPMUnknown* serviceBoss);
    // Uninstalls them in the order of installing; a missing task ends it.
    static void UninstallIdleTasks(const IPMUnknown* serviceBoss);
    // Keeps only the entries of the session workspace's sent-document list
    // whose files exist, in their order, through the store's command.
    static void PruneDocumentPathList();
};
