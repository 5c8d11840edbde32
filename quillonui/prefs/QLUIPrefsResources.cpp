/*
 * Builds the plug-in's preferences UI as data and registers it with the host. Helper functions
 * assemble ViewResource trees for the preferences panel and the FTP and proxy dialogs. Constant
 * tables declare the classes, the interfaces each class receives, and the alert and chooser
 * strings. InstallClasses, InstallStrings and RegisterResources hand these to ObjectModel,
 * StringTable and ResourceRegistry, and RemoveClasses takes the interfaces back. The panel boss
 * gets QLUIPrefsDlgController and QLUIPrefsDlgObserver, and each dialog boss gets its own
 * controller and observer.
 */
#include "quillonui/prefs/QLUIPrefsResources.h"

#include "host/sdk/IDialogController.h"
#include "host/sdk/IObserver.h"
#include "host/sdk/IPanelCreator.h"
#include "host/sdk/ObjectModel.h"
#include "host/sdk/ResourceRegistry.h"
#include "host/sdk/StandardWidgetIDs.h"
#include "host/sdk/StringTable.h"
#include "host/sdk/WidgetClassIDs.h"
#include "quillonui/common/QLUIID.h"

namespace {

// A widget with an ID, a role name and a frame; `text` is the caption used by buttons, check boxes
// and groups.
ViewResource Widget(ClassID cls, WidgetID id, const char* role, PMRect frame, const char* text = "") {
    return ViewResource{.widgetClass = cls, .id = id, .frame = frame, .role = PMString(role), .text = PMString(text)};
}

// Labels get no ID or role, so code cannot look them up. The panel's path label is the one label
// given both afterwards.
ViewResource Label(const char* text, PMRect frame) {
    return ViewResource{.widgetClass = kStaticTextWidgetBoss, .frame = frame, .text = PMString(text)};
}

// Items given here are the drop-down's fixed entries; the status and preset lists start empty and
// are filled by the controller at run time.
ViewResource DropDown(WidgetID id, const char* role, PMRect frame, std::vector<PMString> items = {}) {
    ViewResource d = Widget(kDropDownListWidgetBoss, id, role, frame);
    d.strings = std::move(items);
    return d;
}

// The login rows of the FTP and proxy dialogs, from `top` down: the
// authentication check box, the user name and the password.
void AddLoginRows(std::vector<ViewResource>& children, PMReal top) {
    // Rows are 30 apart and 20 tall. With top 100, as the FTP dialog passes, the check box spans
    // 100 to 120, the user name 130 to 150 and the password 160 to 180.
    children.push_back(Widget(kCheckBoxWidgetBoss, kQLUISettingsAuthenticationWidgetID, "authentication",
                              PMRect(10, top, 300, top + 20), "Authentication"));
    children.push_back(Label("User name:", PMRect(30, top + 30, 130, top + 50)));
    children.push_back(
        Widget(kTextEditBoxWidgetBoss, kQLUISettingsUserNameWidgetID, "user", PMRect(140, top + 30, 390, top + 50)));
    children.push_back(Label("Password:", PMRect(30, top + 60, 130, top + 80)));
    children.push_back(Widget(kPasswordEditBoxWidgetBoss, kQLUISettingsPasswordWidgetID, "password",
                              PMRect(140, top + 60, 390, top + 80)));
}

void AddOKCancel(std::vector<ViewResource>& children, PMReal top) {
    // OK and Cancel sit side by side at the right of a 400-wide dialog, from 220 to 300 and from
    // 310 to 390.
    children.push_back(Widget(kButtonWidgetBoss, kOKButtonWidgetID, "ok", PMRect(220, top, 300, top + 20), "OK"));
    children.push_back(
        Widget(kButtonWidgetBoss, kCancelButton_WidgetID, "cancel", PMRect(310, top, 390, top + 20), "Cancel"));
}

struct ClassDefinition {
    ClassID cls;
    ClassID parent;
};

// The creator boss has no parent class; the panel derives from the host's panel widget and both
// dialogs from the host's dialog.
const ClassDefinition kClasses[] = {
    {kQLUIPrefsPanelCreatorBoss, ClassID{}},
    {kQLUIPrefsPanelBoss, kPanelWidgetBoss},
    {kQLUIFTPDialogBoss, kDialogBoss},
    {kQLUIProxyDialogBoss, kDialogBoss},
};

struct AddIn {
    ClassID cls;
    PMIID iid;
    ImplementationID impl;
};

// Seven interface additions: the creator's panel creator, plus a dialog controller and an observer
// for each of the panel and the two dialogs.
const AddIn kAddIns[] = {
    {kQLUIPrefsPanelCreatorBoss, IPanelCreator::kDefaultIID, kQLUIPrefsPanelCreatorImpl},
    {kQLUIPrefsPanelBoss, IDialogController::kDefaultIID, kQLUIPrefsDlgControllerImpl},
    {kQLUIPrefsPanelBoss, IObserver::kDefaultIID, kQLUIPrefsDlgObserverImpl},
    {kQLUIFTPDialogBoss, IDialogController::kDefaultIID, kQLUIFTPDialogControllerImpl},
    {kQLUIFTPDialogBoss, IObserver::kDefaultIID, kQLUIFTPDialogObserverImpl},
    {kQLUIProxyDialogBoss, IDialogController::kDefaultIID, kQLUIProxyDialogControllerImpl},
    {kQLUIProxyDialogBoss, IObserver::kDefaultIID, kQLUIProxyDialogObserverImpl},
};

struct StringEntry {
    const char* key;
    const char* text;
};

// Keys are the ones passed to warning alerts and to the folder chooser's title; the texts are what
// the user sees.
const StringEntry kStrings[] = {
    {"0x6c2d1kQLUIUserNameEmptyError", "Please enter a user name."},
    {"0x6c2d1kQLUIPasswordEmptyError", "Please enter a password."},
    {"0x6c2d1kQLUIUrlEmptyError", "Please enter the address of the Quillon server."},
    {"0x6c2d1kQLUIProxySettingsEmptyError", "Please enter the proxy settings (Proxy Settings...) or turn the proxy off."},
    {"0x6c2d1kQLUIChoosePdfExportPath", "Choose the folder to send to"},
    {"0x6c2d1kQLUIFTPHostEmptyError", "Please enter the address of the FTP server."},
    {"0x6c2d1kQLUIProxyAddressEmptyError", "Please enter the address of the proxy."},
    {"0x6c2d1kQLUIPortNumberError", "Please enter a port number from 0 to 65535."},
};

}  // namespace

namespace QLUIPrefsResources {

// Frames are in the parent's coordinates. The lower widgets' frames follow
// the send target (QLPrefsPanelLayout); these are those of "Quillon".
ViewResource PrefsPanelView() {
    ViewResource panel{.widgetClass = kQLUIPrefsPanelBoss,
                       .id = kQLUIPrefsPanelWidgetID,
                       .frame = PMRect(0, 0, 620, 410),
                       .role = PMString("quillon"),
                       .text = PMString("Quillon")};

    ViewResource top =
        Widget(kGroupPanelWidgetBoss, kQLUIPrefsTopGroupWidgetID, "topgroup", PMRect(10, 10, 610, 130), "Quillon server");
    top.children = {
        Label("User name:", PMRect(10, 10, 110, 30)),
        Widget(kTextEditBoxWidgetBoss, kQLUIPrefsUserNameWidgetID, "username", PMRect(120, 10, 400, 30)),
        Label("Password:", PMRect(10, 40, 110, 60)),
        Widget(kPasswordEditBoxWidgetBoss, kQLUIPrefsPasswordWidgetID, "password", PMRect(120, 40, 400, 60)),
        Label("Server URL:", PMRect(10, 70, 110, 90)),
        Widget(kTextEditBoxWidgetBoss, kQLUIPrefsServerURLWidgetID, "serverurl", PMRect(120, 70, 590, 90)),
        Widget(kButtonWidgetBoss, kQLUIPrefsApplyRefreshButtonWidgetID, "applyrefresh", PMRect(420, 10, 590, 30),
               "Apply and Refresh"),
    };

    ViewResource sendTo =
        Widget(kGroupPanelWidgetBoss, kQLUIPrefsSendToGroupWidgetID, "sendtogroup", PMRect(10, 140, 610, 200), "Send to");
    ViewResource pathLabel = Label("Folder:", PMRect(10, 40, 110, 60));
    pathLabel.id = kQLUIPrefsPathLabelWidgetID;
    pathLabel.role = PMString("pathlabel");
    // The path label, path box, browse button and FTP button start hidden. Which of them appear is
    // left to QLPrefsPanelLayout::ShowTargetWidgets, which the controller and observer call with
    // the selected index.
    pathLabel.visible = false;
    ViewResource path = Widget(kTextEditBoxWidgetBoss, kQLUIPrefsPathWidgetID, "path", PMRect(120, 40, 480, 60));
    path.visible = false;
    ViewResource browse =
        Widget(kButtonWidgetBoss, kQLUIPrefsBrowseButtonWidgetID, "browse", PMRect(490, 40, 590, 60), "Browse...");
    browse.visible = false;
    // The FTP button takes the path row's place, 40 to 60 down, where the label and path box also
    // sit.
    ViewResource ftp = Widget(kButtonWidgetBoss, kQLUIPrefsFTPSettingsButtonWidgetID, "ftpsettings",
                              PMRect(10, 40, 200, 60), "FTP Settings...");
    ftp.visible = false;
    // The controller and observer read this drop-down's selection as an index, so this item order
    // is the order their index comparisons see.
    sendTo.children = {
        DropDown(kQLUIPrefsSendToDropDownWidgetID, "sendto", PMRect(10, 10, 300, 30),
                 {PMString("Quillon"), PMString("Folder"), PMString("InDesign Server"), PMString("FTP Server")}),
        pathLabel, path, browse, ftp,
    };

    ViewResource lower =
        Widget(kGroupPanelWidgetBoss, kQLUIPrefsLowerGroupWidgetID, "lowergroup", PMRect(10, 230, 610, 340), "Sending");
    ViewResource proxySettings = Widget(kButtonWidgetBoss, kQLUIPrefsProxySettingsButtonWidgetID, "proxysettings",
                                        PMRect(420, 40, 590, 60), "Proxy Settings...");
    // Disabled until the controller or observer enables it from the use-proxy check box.
    proxySettings.enabled = false;
    lower.children = {
        Widget(kCheckBoxWidgetBoss, kQLUIPrefsShowStatusWidgetID, "showstatus", PMRect(10, 10, 400, 30),
               "Show the status when sending"),
        Label("Default status:", PMRect(10, 40, 130, 60)),
        DropDown(kQLUIPrefsDefaultStatusWidgetID, "defaultstatus", PMRect(140, 40, 400, 60)),
        Label("Default PDF preset:", PMRect(10, 70, 130, 90)),
        DropDown(kQLUIPrefsDefaultPresetWidgetID, "defaultpreset", PMRect(140, 70, 400, 90)),
        Widget(kCheckBoxWidgetBoss, kQLUIPrefsUseProxyWidgetID, "useproxy", PMRect(420, 10, 590, 30), "Use proxy"),
        proxySettings,
    };

    ViewResource statusOnOpen = DropDown(kQLUIPrefsStatusOnOpenWidgetID, "statusonopen", PMRect(320, 350, 610, 370));
    // Disabled in the same way until the change-status check box is stored as on or turned on.
    statusOnOpen.enabled = false;
    // These last rows sit below the lower group, which ends at 340, and inside the panel's 410
    // height: 350 to 370 and 380 to 400.
    panel.children = {
        top,
        sendTo,
        lower,
        Widget(kCheckBoxWidgetBoss, kQLUIPrefsChangeStatusWidgetID, "changestatus", PMRect(10, 350, 310, 370),
               "Change the status when a document opens:"),
        statusOnOpen,
        Widget(kCheckBoxWidgetBoss, kQLUIPrefsRelinkWidgetID, "relink", PMRect(10, 380, 310, 400),
               "Relink placed files automatically"),
    };
    return panel;
}

ViewResource FTPDialogView() {
    ViewResource dialog{.widgetClass = kQLUIFTPDialogBoss,
                        .frame = PMRect(0, 0, 400, 260),
                        .text = PMString("FTP Settings")};
    dialog.children = {
        Label("Server:", PMRect(10, 10, 130, 30)),
        Widget(kTextEditBoxWidgetBoss, kQLUISettingsHostWidgetID, "host", PMRect(140, 10, 390, 30)),
        Label("Port:", PMRect(10, 40, 130, 60)),
        Widget(kTextEditBoxWidgetBoss, kQLUISettingsPortWidgetID, "port", PMRect(140, 40, 240, 60)),
        Label("Folder:", PMRect(10, 70, 130, 90)),
        Widget(kTextEditBoxWidgetBoss, kQLUISettingsFolderWidgetID, "folder", PMRect(140, 70, 390, 90)),
    };
    // Login rows start at 100, just under the folder row at 70 to 90. The active-mode box follows
    // at 190, after the password row ends at 180.
    AddLoginRows(dialog.children, 100);
    dialog.children.push_back(Widget(kCheckBoxWidgetBoss, kQLUISettingsActiveModeWidgetID, "activemode",
                                     PMRect(10, 190, 300, 210), "Active mode"));
    // OK and Cancel at 230 to 250 leave a 10 margin inside the 260-tall dialog.
    AddOKCancel(dialog.children, 230);
    return dialog;
}

ViewResource ProxyDialogView() {
    ViewResource dialog{.widgetClass = kQLUIProxyDialogBoss,
                        .frame = PMRect(0, 0, 400, 200),
                        .text = PMString("Proxy Settings")};
    dialog.children = {
        Label("Address:", PMRect(10, 10, 130, 30)),
        Widget(kTextEditBoxWidgetBoss, kQLUISettingsHostWidgetID, "address", PMRect(140, 10, 390, 30)),
        Label("Port:", PMRect(10, 40, 130, 60)),
        Widget(kTextEditBoxWidgetBoss, kQLUISettingsPortWidgetID, "port", PMRect(140, 40, 240, 60)),
    };
    // With only two rows above, the login rows start at 70, and OK and Cancel sit at 170 to 190 in
    // a 200-tall dialog.
    AddLoginRows(dialog.children, 70);
    AddOKCancel(dialog.children, 170);
    return dialog;
}

void InstallClasses() {
    // Every class is defined before any interface is added to it.
    for (const auto& c : kClasses) ObjectModel::Instance().DefineClass(c.cls, c.parent);
    for (const auto& a : kAddIns) ObjectModel::Instance().AddInterface(a.cls, a.iid, a.impl);
}

void RemoveClasses() {
    // Takes back each interface of kAddIns by class and interface ID.
    for (const auto& a : kAddIns) ObjectModel::Instance().RemoveInterface(a.cls, a.iid);
}

void InstallStrings() {
    // Registers each key with its text, for the alerts and the chooser title to look up.
    for (const auto& s : kStrings) StringTable::Register(s.key, s.text);
}

void RegisterResources(PluginID plugin) {
    // Views are keyed by this plug-in and by the resource IDs that the panel creator and
    // OpenSettingsDialog name.
    ResourceRegistry::RegisterView(RsrcSpec{plugin, kQLUIPrefsPanelRsrcID}, PrefsPanelView());
    ResourceRegistry::RegisterView(RsrcSpec{plugin, kQLUIFTPDialogRsrcID}, FTPDialogView());
    ResourceRegistry::RegisterView(RsrcSpec{plugin, kQLUIProxyDialogRsrcID}, ProxyDialogView());
    // The preferences panel is registered last, after the view its creator names exists.
    ResourceRegistry::RegisterPreferencesPanel(plugin, kQLUIPrefsPanelCreatorBoss);
}

}  // namespace QLUIPrefsResources
