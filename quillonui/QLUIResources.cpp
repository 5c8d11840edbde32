/*
 * Adds the plug-in's implementations to host and plug-in bosses and registers the English texts of
 * its message keys. InstallClasses and RemoveClasses both walk kAddIns, so an entry added to that
 * table is installed at load and removed at unload. InstallStrings walks kStrings once at load.
 */
#include "quillonui/QLUIResources.h"

#include "host/sdk/IStartupShutdownService.h"
#include "host/sdk/ISession.h"
#include "host/sdk/ObjectModel.h"
#include "host/sdk/StringTable.h"
#include "quillonui/IQLDiagnostics.h"
#include "quillonui/QLUIID.h"

namespace {

// One add-in: the implementation placed on a boss class under an interface ID.
struct AddIn {
    ClassID cls;
    PMIID iid;
    ImplementationID impl;
};

// Implementations added to the host's bosses and the plug-in's own bosses.
const AddIn kAddIns[] = {
    {kSessionBoss, IID_IQLDIAGNOSTICS, kQLUIDiagnosticsImpl},
    {kQLUIStartupShutdownBoss, IStartupShutdownService::kDefaultIID, kQLUIStartUpShutDownProviderImpl},
};

struct StringEntry {
    const char* key;
    const char* text;
};

// English texts of the plug-in's message keys.
const StringEntry kStrings[] = {
    {"0x6c2d1kQLUILoadingXMLStatusKey", "Loading Quillon projects..."},
    {"0x7h0b7nDIVCHzRaxihskAfzDeamVdy", "The Quillon server did not accept the user name or password."},
    {"0x6c2d1kQLImProperUserRights", "Your Quillon user account does not have the rights needed to use this plug-in."},
    {"0x6c2d1kQLUIConnectionError", "Could not connect to the Quillon server."},
    {"0x6c2d1kQLUIDownloadStatusKey", "Downloading Quillon projects..."},
    {"0x6c2d1kQLUIRequestNotStarted", "The request to the Quillon server could not be started."},
    {"0x6c2d1kQLUIReplyFileError", "The reply of the Quillon server cannot be saved; this file cannot be created: "},
};

}  // namespace

namespace QLUIResources {

void InstallClasses() {
    for (const auto& a : kAddIns) ObjectModel::Instance().AddInterface(a.cls, a.iid, a.impl);
}

void RemoveClasses() {
    // Removal needs only the class and the interface ID; the implementation ID is not used.
    for (const auto& a : kAddIns) ObjectModel::Instance().RemoveInterface(a.cls, a.iid);
}

void InstallStrings() {
    for (const auto& s : kStrings) StringTable::Register(s.key, s.text);
}

}  // namespace QLUIResources
