#pragma once
// Base of the Projects panel tests: the plug-in fixture (host, store, the
// plug-in in-process, the host's user interface, a plug-in folder of the
// test's own, a server address where nothing listens so that a refresh
// keeps the cached projects document, a sink that records alerts and answers
// modal ones from a queue) with short time limits, and sinks that record
// menus and save choosers.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/app/IMenuSink.h"
#include "host/sdk/IControlView.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/SDKFileSaveChooser.h"
#include "quillonui/panel/IQLPanelDataModel.h"
#include "tests/support/PluginFixture.h"

namespace paneltest {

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

class PanelTest : public qltest::PluginFixture {
protected:
    PanelTest();
    void SetUp() override;
    void TearDown() override;

    // The plug-in folder's cached projects document.
    std::filesystem::path ProjectsFile() const { return PluginFolder() / "projects.xml"; }
    void WriteProjects(const std::string& xml) const;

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

    DocumentManager& Documents() { return host_->GetDocumentManager(); }

    paneltest::Menus menus_;
    paneltest::Chooser chooser_;

private:
    ISaveChooserSink* previousChooser_ = nullptr;
};
