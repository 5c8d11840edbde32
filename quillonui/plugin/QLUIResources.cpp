/*
 * Describes the plug-in's object model and texts as static tables: boss classes with their parent
 * classes, implementations added to host bosses and plug-in bosses, and English strings for the
 * message keys. InstallClasses defines the classes, adds the interfaces and then lets the panel
 * and preference resources install theirs. RemoveClasses undoes this in the reverse order and
 * gives the layout view back the host's event handler. InstallStrings registers the table and then
 * the preference strings.
 */
#include "quillonui/plugin/QLUIResources.h"

#include "host/sdk/IDialogController.h"
#include "host/sdk/IEventHandler.h"
#include "host/sdk/IIdleTask.h"
#include "host/sdk/IK2ServiceProvider.h"
#include "host/sdk/IObserver.h"
#include "host/sdk/IResponder.h"
#include "host/sdk/IStartupShutdownService.h"
#include "host/sdk/ISession.h"
#include "host/sdk/LayoutViewIDs.h"
#include "host/sdk/ObjectModel.h"
#include "host/sdk/StringTable.h"
#include "host/sdk/WidgetClassIDs.h"
#include "quillonui/plugin/IQLDiagnostics.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/panel/QLUIPanelResources.h"
#include "quillonui/prefs/QLUIPrefsResources.h"

namespace {

// One boss class of the plug-in and the host class it derives from.
struct ClassDefinition {
    ClassID cls;
    ClassID parent;
};

// The plug-in's own boss classes and the host classes they derive from.
const ClassDefinition kClasses[] = {
    // The send dialog and its two text boxes with their key handlers.
    {kQLUISendDialogBoss, kDialogBoss},
    {kQLUIPageRangeEditBoxBoss, kTextEditBoxWidgetBoss},
    {kQLUITextEditBoxBoss, kTextEditBoxWidgetBoss},
};

// One implementation, added under an interface ID to a boss class.
struct AddIn {
    ClassID cls;
    PMIID iid;
    ImplementationID impl;
};

// Implementations added to the host's bosses and the plug-in's own bosses.
const AddIn kAddIns[] = {
    {kSessionBoss, IID_IQLDIAGNOSTICS, kQLUIDiagnosticsImpl},
    {kQLUIStartupShutdownBoss, IStartupShutdownService::kDefaultIID, kQLUIStartUpShutDownProviderImpl},
    // The activity trackers: two idle tasks on the start-up service's boss,
    // and the layout view's handler in front of the host's, which stays on
    // the view's boss under a plug-in ID.
    {kQLUIStartupShutdownBoss, IID_IQLUIACTIVEIDLETASKTRACKER, kQLUIActiveIdleTaskTrackerImpl},
    {kQLUIStartupShutdownBoss, IID_IQLUIIDLEAPPTRACKER, kQLUIIdleAppTrackerImpl},
    {kLayoutWidgetBoss, IEventHandler::kDefaultIID, kQLUILayoutTrackerEHImpl},
    {kLayoutWidgetBoss, IID_IQLUILAYOUTDEFAULTEH, kLayoutEventHandlerImpl},
    // The document responder with its service provider.
    {kQLUIDocResponderBoss, IK2ServiceProvider::kDefaultIID, kQLUIDocResponderServiceProviderImpl},
    {kQLUIDocResponderBoss, IResponder::kDefaultIID, kQLUIDocResponderImpl},
    // The send dialog.
    {kQLUISendDialogBoss, IDialogController::kDefaultIID, kQLUIDialogControllerImpl},
    {kQLUISendDialogBoss, IObserver::kDefaultIID, kQLUIDialogObserverImpl},
    {kQLUIPageRangeEditBoxBoss, IEventHandler::kDefaultIID, kQLUIPageRangeEditBoxEHImpl},
    {kQLUITextEditBoxBoss, IEventHandler::kDefaultIID, kQLUITextEditBoxEHImpl},
    // The upload progress task.
    {kSessionBoss, IID_IQLUIIDLETASK, kQLUIIdleTaskImpl},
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
    {"0x6c2d1kQLUIUploadStatusKey", "Uploading to Quillon: "},
    {"0x6c2d1kQLUIPDFFTPUploadError", "The upload to the FTP server could not be started."},
    {"0x6c2d1kQLUIIdleTaskKey", "Quillon upload progress"},
    // The send dialog and the send.
    {"0x6c2d1kQLUIDialogTitleKey", "Send to "},
    {"0x6c2d1kQLUIPagesOutsideRange", "Some of the chosen pages are outside the page ranges of the project."},
    {"0x6c2d1kQLUIGeneratingPDFKey", "Generating PDF..."},
    {"0x6c2d1kQLUIServerDetailsError", "The server details are missing. Please check the Quillon preferences."},
    {"0x6c2d1kQLUISendToQuillonError", "The PDF for Quillon could not be generated."},
    {"0x6c2d1kQLUIPDFUploadError", "The upload to the Quillon server could not be started."},
    {"0x6c2d1kQLUIFolderPathError", "The folder does not exist. Please check the Quillon preferences."},
    {"0x6c2d1kQLUISendToFolderError", "The PDF could not be saved to the folder."},
    {"0x6c2d1kQLUIDocNotSavedError", "The document has not been saved yet."},
    {"0x6c2d1kQLUISendToIDServerError", "The job ticket for InDesign Server could not be written."},
    {"0x6c2d1kQLUISendToFTPError", "The PDF for the FTP server could not be generated."},
    // The check before sending ("^1", "^2": the values filled in).
    {"0x6c2d1kQLUISendCheckIntro", "Sending this document now may not give the result you expect:"},
    {"0x6c2d1kQLUISendCheckMissingFiles", "Missing placed files (^1): ^2"},
    {"0x6c2d1kQLUISendCheckOutOfDateFiles", "Placed files out of date (^1): ^2"},
    {"0x6c2d1kQLUISendCheckMoreFiles", "and ^1 more"},
    {"0x6c2d1kQLUISendCheckPageRange", "The page range \"^1\" names pages this document does not have (its pages: ^2)."},
    {"0x6c2d1kQLUISendCheckOtherProject", "This document is linked to the project ^1, not to the selected project ^2."},
    {"0x6c2d1kQLUISendCheckProjectID", "with id ^1"},
    {"0x6c2d1kQLUISendCheckQuestion", "Send anyway?"},
    {"0x6c2d1kQLUISendAnywayButton", "Send Anyway"},
    {"0x6c2d1kQLUIGoBackButton", "Go Back"},
    // Opening a document: relink and the copied-document check.
    {"0x6c2d1kQLUIRelinkProgressText", "Relinking placed files to their new folders..."},
    {"0x6c2d1kQLUIRelinkPopupText",
     "The Quillon server has moved folders of placed files of this document. Relink the placed files to their new "
     "folders?"},
    {"0x6c2d1kQLUICopiedDocAlert",
     "This document is a copy of a document sent to Quillon under another name. Its link to the Quillon project "
     "has been removed."},
    // The plug-in's actions.
    {"0x6c2d1kQLUIAboutBoxStringKey", "Quillon UI connects your layouts to Quillon, the web proofing service."},
};

}  // namespace

namespace QLUIResources {

void InstallClasses() {
    // Classes are defined before any interface is added, because three of the add-ins go on the
    // plug-in's own send-dialog bosses defined here.
    for (const auto& c : kClasses) ObjectModel::Instance().DefineClass(c.cls, c.parent);
    for (const auto& a : kAddIns) ObjectModel::Instance().AddInterface(a.cls, a.iid, a.impl);
    // The panel and the preferences install their own classes after the ones in these tables.
    QLUIPanelResources::InstallClasses();
    QLUIPrefsResources::InstallClasses();
}

void RemoveClasses() {
    // Runs in the reverse order of InstallClasses: preferences, then the panel, then this file's
    // add-ins.
    QLUIPrefsResources::RemoveClasses();
    QLUIPanelResources::RemoveClasses();
    // Removes by class and interface ID, which also takes away both layout-view entries before the
    // host's handler is added back.
    for (const auto& a : kAddIns) ObjectModel::Instance().RemoveInterface(a.cls, a.iid);
    // The layout view gets its own handler back.
    ObjectModel::Instance().AddInterface(kLayoutWidgetBoss, IEventHandler::kDefaultIID, kLayoutEventHandlerImpl);
}

void InstallStrings() {
    // The plug-in's strings are registered before the preference strings.
    for (const auto& s : kStrings) StringTable::Register(s.key, s.text);
    QLUIPrefsResources::InstallStrings();
}

}  // namespace QLUIResources
