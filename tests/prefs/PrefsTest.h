#pragma once
// Base of the preferences tests: a host application with the store, the
// plug-in loaded in-process, the host's user interface, a plug-in folder of
// the test's own (XDG_DATA_HOME) with a cached projects document whose
// statuses are Draft, First Proof, Approved and a second First Proof, a
// folder chooser the test answers, and a sink that records alerts. The
// Preferences dialog is opened as the plug-in's Preferences action opens it
// and worked through the host's driver as a user would.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/app/DialogDescription.h"
#include "host/app/HostApplication.h"
#include "host/app/HostUI.h"
#include "host/sdk/CAlert.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/SDKFolderChooser.h"
#include "store/QLSettingsData.h"
#include "store/api/IQLSettings.h"
#include "tests/support/RecordingAlerts.h"
#include "tests/support/TempDir.h"

// Answers folder choosers with queued answers (nothing queued: cancel) and
// records their titles.
class TestFolderChooser : public IFolderChooserSink {
public:
    std::optional<std::string> ChooseFolder(const FolderChooserRequest& request) override {
        titles.push_back(request.title.GetUTF8String());
        if (answers.empty()) return std::nullopt;
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<std::optional<std::string>> answers;
    std::vector<std::string> titles;
};

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& Temp() const { return temp_.Path(); }
    InterfacePtr<IQLSettings> Settings() const;
    // Every stored value.
    QLSettingsData Stored() const;

    // Opens the Preferences dialog on the plug-in's page.
    void OpenPrefs();
    // Opens the FTP or proxy dialog with the preferences panel's button.
    void OpenFromPrefs(const std::string& button);
    size_t OpenDialogs() const;
    DialogDescription Dialog() const;
    WidgetDescription Widget(const std::string& role) const;
    std::string Text(const std::string& role) const { return Widget(role).text.GetUTF8String(); }
    std::string Item(const std::string& role) const;
    // The text a text or password box really holds (listings mask passwords).
    std::string BoxText(const std::string& role) const;

    void Set(const std::string& role, const std::string& text);
    void Press(const std::string& role);
    void Choose(const std::string& role, const std::string& item);
    // Presses OK on the front dialog; answers whether it closed.
    bool PressOK();
    void PressCancel();

    // The alerts' untranslated messages (keys for translatable ones), in order.
    std::vector<std::string> AlertKeys() const;

    qltest::RecordingAlerts alerts_;
    TestFolderChooser folders_;
    std::unique_ptr<HostApplication> host_;
    std::unique_ptr<HostUI> ui_;

private:
    qltest::TempDir temp_{"qlprefs-test"};
    std::optional<std::string> previousDataHome_;
    IAlertSink* previousAlerts_ = nullptr;
    IFolderChooserSink* previousFolders_ = nullptr;
};
