#pragma once
// Base of the Projects panel tests: a host application with the store, the
// plug-in loaded in-process, the host's user interface, a plug-in folder of
// the test's own (XDG_DATA_HOME), a server address where nothing listens
// (so a refresh keeps the cached projects document), and sinks that record
// alerts (answering modal ones from a queue), menus and save choosers.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/RecordingAlerts.h"
#include "host/app/HostApplication.h"
#include "host/app/HostUI.h"
#include "host/app/IMenuSink.h"
#include "host/sdk/CAlert.h"
#include "host/sdk/IControlView.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/SDKFileSaveChooser.h"
#include "quillonui/panel/IQLPanelDataModel.h"
#include "store/api/IQLSettings.h"
#include "tests/support/TempDir.h"

namespace paneltest {

using Alerts = qltest::RecordingAlerts;

class Menus : public IMenuSink {
public:
    ActionID ShowMenu(const MenuRequest& menu) override {
        shown.push_back(menu);
        return ActionID();
    }
    std::vector<MenuRequest> shown;
};

class Chooser : public ISaveChooserSink {
public:
    std::optional<std::string> ChooseSaveFile(const SaveChooserRequest& request) override;
    // Paths (or nullopt: cancel) that answer the next choosers; without one
    // the chooser is cancelled.
    std::deque<std::optional<std::string>> answers;
    int asked = 0;
};

// A row as `panel rows` of qlhost prints it: indent, expander ("+", "-" or
// a blank), icon, name and " *" when selected.
std::string RowLine(int32 depth, bool expanderShown, bool expanded, int32 icon, const std::string& name,
                    bool selected);

// The sample projects document of the repository.
std::string SampleProjects();


}  // namespace paneltest

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The plug-in folder and its cached projects document.
    std::filesystem::path PluginFolder() const { return temp_.Path() / "data" / "Quillon"; }
    std::filesystem::path ProjectsFile() const { return PluginFolder() / "projects.xml"; }
    void WriteProjects(const std::string& xml) const;
    const std::filesystem::path& Temp() const { return temp_.Path(); }

    InterfacePtr<IQLSettings> Settings() const;

    // Shows the panel (its observer refreshes the tree).
    void OpenPanel();
    // The panel's widgets, the tree view's model.
    InterfacePtr<IControlView> Widget(WidgetID id) const;
    InterfacePtr<IQLPanelDataModel> Model() const;
    // The shown rows, as `panel rows` prints them.
    std::vector<std::string> Rows() const;
    // The row of the node with this name (the first), -1 when not shown.
    int32 RowNamed(const std::string& name) const;
    void ClickRow(const std::string& name);
    void ExpandRow(const std::string& name);
    // The names of the selected rows.
    std::vector<std::string> SelectedRows() const;
    // "Link enabled", "Upload disabled", ... for the five buttons.
    std::vector<std::string> ButtonStates() const;

    // A document of `pages` pages, in front.
    UIDRef NewDocument(const std::string& name, int32 pages = 1);
    void LinkDocument(const UIDRef& doc, int32 projectServerID) const;
    // The titles of the open dialogs.
    std::vector<std::string> DialogTitles() const;
    // The alerts shown so far as "kind: message".
    std::vector<std::string> AlertLines() const;

    DocumentManager& Documents() { return host_->GetDocumentManager(); }

    paneltest::Alerts alerts_;
    paneltest::Menus menus_;
    paneltest::Chooser chooser_;
    std::unique_ptr<HostApplication> host_;
    std::unique_ptr<HostUI> ui_;

private:
    qltest::TempDir temp_{"qlpanel-test"};
    std::optional<std::string> previousDataHome_;
    IAlertSink* previousAlerts_ = nullptr;
    ISaveChooserSink* previousChooser_ = nullptr;
};
