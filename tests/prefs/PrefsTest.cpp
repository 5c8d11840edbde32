/*
 * Builds and tears down the fixture declared in PrefsTest.h, and gives the tests ways to read and
 * drive the front dialog through UIDriver. SetUp points XDG_DATA_HOME at the test's temp folder,
 * writes the cached projects document there, installs the recording alert and folder-chooser sinks
 * and sets connection timeouts. Only then does it register the store, create the host, load the
 * plug-in's factories and create the host UI. TearDown releases the UI and host first, then
 * restores the previous sinks, timing and environment. Each reader queries the front dialog anew,
 * and each driver action asserts success and reports the driver's message.
 */
#include "tests/prefs/PrefsTest.h"

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "host/app/UIDriver.h"
#include "host/sdk/IControlView.h"
#include "host/sdk/IDialog.h"
#include "host/sdk/IDialogMgr.h"
#include "host/sdk/IPanelControlData.h"
#include "host/sdk/ITextControlData.h"
#include "host/sdk/UIServices.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/net/QLConnection.h"
#include "quillonui/plugin/QLUIPlugIn.h"
#include "quillonui/prefs/QLPrefsUtils.h"
#include "store/QLStore.h"
#include "tests/support/FrontDialog.h"

namespace {

// Written to projects.xml by SetUp, so the panel's status lists have items without asking a
// server. Ids 2 and 5 share the name First Proof, which the panel tests rely on.
const char* const kProjects = R"(<?xml version="1.0" encoding="UTF-8"?>
<quillon authenticated="1" type="QUILLON_UPDATE" create_projects="1">
  <statuscodes>
    <statuscode id="1" name="Draft"/>
    <statuscode id="2" name="First Proof"/>
    <statuscode id="3" name="Approved"/>
    <statuscode id="5" name="First Proof"/>
  </statuscodes>
  <projectgroups><projectgroup name="Magazines" id="10"/></projectgroups>
  <projects>
    <project name="Spring" id="101" statuscodes="1,2,3" project_group_id="10"/>
  </projects>
</quillon>
)";

}  // namespace

void PrefsTest::SetUp() {
    // The previous value is kept so TearDown can restore it, or unset the variable when there was
    // none.
    if (const char* old = std::getenv("XDG_DATA_HOME")) previousDataHome_ = old;
    ::setenv("XDG_DATA_HOME", (Temp() / "data").c_str(), 1);
    previousAlerts_ = SetAlertSink(&alerts_);
    previousFolders_ = SetFolderChooserSink(&folders_);
    QLConnection::Timing timing;
    timing.connectTimeout = std::chrono::milliseconds(5000);
    timing.stallTimeout = std::chrono::milliseconds(20000);
    QLConnection::SetTiming(timing);
    // The flag is cleared so every test starts with it off; the validation tests check whether OK
    // sets it.
    g_ForceRefresh = kFalse;

    // The document is in place before the store is registered and the plug-in is loaded, so any
    // dialog opened afterwards can find it.
    std::filesystem::create_directories(Temp() / "data" / "Quillon");
    std::ofstream(Temp() / "data" / "Quillon" / "projects.xml", std::ios::binary) << kProjects;

    // Settings persist to a file under this test's temp folder.
    QLStore::SetStorageFile((Temp() / "config" / "settings").string());
    QLStore::Register();
    host_ = std::make_unique<HostApplication>();
    QLUIPlugIn::Instance().SetPluginID(PluginID{1});
    QLUIPlugIn::Instance().LoadFactories();
    ui_ = std::make_unique<HostUI>();
}

void PrefsTest::TearDown() {
    ui_.reset();
    host_.reset();
    QLUIPlugIn::Instance().UnloadFactories();
    QLStore::SetStorageFile("");
    SetFolderChooserSink(previousFolders_);
    SetAlertSink(previousAlerts_);
    QLConnection::SetTiming(QLConnection::Timing{});
    g_ForceRefresh = kFalse;
    if (previousDataHome_)
        ::setenv("XDG_DATA_HOME", previousDataHome_->c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

InterfacePtr<IQLSettings> PrefsTest::Settings() const {
    return InterfacePtr<IQLSettings>(host_->GetWorkspaceRef(), UseDefaultIID());
}

// QL_SETTINGS_FIELDS expands QL_READ once per field, copying each getter into the member of the
// same name. The result is a whole snapshot that tests compare with ==.
QLSettingsData PrefsTest::Stored() const {
    QLSettingsData d;
    InterfacePtr<IQLSettings> s = Settings();
#define QL_READ(Type, Name, Default, ByCommand) d.Name = s->Get##Name();
    QL_SETTINGS_FIELDS(QL_READ)
#undef QL_READ
    return d;
}

// A fatal assertion here returns only from this helper, not from the calling test.
void PrefsTest::OpenPrefs() {
    ASSERT_TRUE(QLPrefsUtils::ShowPrefsDialog());
    ASSERT_EQ(Dialog().title.GetUTF8String(), "Preferences");
}

// The count must rise by exactly one; a press that opens nothing, or opens two dialogs, fails.
void PrefsTest::OpenFromPrefs(const std::string& button) {
    const size_t before = OpenDialogs();
    Press(button);
    ASSERT_EQ(OpenDialogs(), before + 1) << button << " opened no dialog";
}

size_t PrefsTest::OpenDialogs() const { return UIDriver::ListDialogs().size(); }

DialogDescription PrefsTest::Dialog() const { return qltest::FrontDialog(); }

WidgetDescription PrefsTest::Widget(const std::string& role) const { return qltest::FrontDialogWidget(role); }

std::string PrefsTest::Item(const std::string& role) const { return qltest::FrontDialogItem(role); }

// Goes from the dialog manager's front dialog to its panel, finds the widget at any depth by the
// id the listing gives for the role, and reads its unmasked string. If any step yields null, it
// returns "<no text box>".
std::string PrefsTest::BoxText(const std::string& role) const {
    InterfacePtr<IDialogMgr> dialogs(UIServices::QueryDialogMgr());
    InterfacePtr<IDialog> front(dialogs ? dialogs->QueryFrontDialog() : nullptr);
    InterfacePtr<IPanelControlData> panel(front, UseDefaultIID());
    const WidgetID id = Widget(role).id;
    InterfacePtr<ITextControlData> text(panel ? panel->FindWidget(id, IPanelControlData::kSearchAllDepth) : nullptr,
                                        UseDefaultIID());
    return text ? text->GetString().GetUTF8String() : "<no text box>";
}

void PrefsTest::Set(const std::string& role, const std::string& text) {
    const UIStatus s = UIDriver::SetDialogText(role, PMString(text));
    ASSERT_TRUE(s.ok) << s.message;
}

void PrefsTest::Press(const std::string& role) {
    const UIStatus s = UIDriver::PressDialogWidget(role);
    ASSERT_TRUE(s.ok) << s.message;
}

void PrefsTest::Choose(const std::string& role, const std::string& item) {
    const UIStatus s = UIDriver::ChooseDialogItem(role, PMString(item));
    ASSERT_TRUE(s.ok) << s.message;
}

// EXPECT is used instead of ASSERT because this helper returns a value. The result is true only
// when fewer dialogs are open afterwards, so a refused check gives false.
bool PrefsTest::PressOK() {
    const size_t before = OpenDialogs();
    const UIStatus s = UIDriver::PressDialogOK();
    EXPECT_TRUE(s.ok) << s.message;
    return OpenDialogs() < before;
}

void PrefsTest::PressCancel() {
    const UIStatus s = UIDriver::PressDialogCancel();
    ASSERT_TRUE(s.ok) << s.message;
}

std::vector<std::string> PrefsTest::AlertKeys() const { return alerts_.Keys(); }
