/*
 * Implements the Projects panel fixture and its helpers. The constructor passes a plug-in setup
 * with its own temp name and time limits, and SetUp and TearDown install this test's save chooser
 * and then restore the previous one. The helpers look up the panel and its widgets by widget id on
 * every call, so they see whatever the panel currently holds. Rows, RowNamed and SelectedRows all
 * list rows through UIDriver::ListRows, so they agree on the same rows in the same order.
 */
#include "tests/support/LoopbackPorts.h"
#include "tests/panel/PanelTest.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/app/TreeRowDescription.h"
#include "host/app/UIDriver.h"
#include "host/sdk/IPanelControlData.h"
#include "host/sdk/PalettePanelUtils.h"
#include "quillonui/net/QLConnection.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/plugin/QLUIPlugIn.h"
#include "store/QLStore.h"
#include "store/api/IQLDocumentData.h"
#include "tests/support/TextFiles.h"

namespace paneltest {

// Each call counts as asked, cancels included. Answers are used first in, first out, and an empty
// queue answers nullopt, which means cancel.
std::optional<std::string> Chooser::ChooseSaveFile(const SaveChooserRequest&) {
    ++asked;
    if (answers.empty()) return std::nullopt;
    std::optional<std::string> answer = answers.front();
    answers.pop_front();
    return answer;
}

std::string RowLine(int32 depth, bool expanderShown, bool expanded, int32 icon, const std::string& name,
                    bool selected) {
    // Depth 1 gets no indent and each deeper level adds two spaces: depth 2 gives 2 and depth 3
    // gives 4. Depth 0 is indented like depth 1.
    std::string line(2 * static_cast<size_t>(depth > 1 ? depth - 1 : 0), ' ');
    // "-" marks an expanded node, "+" a collapsed one, and a blank a row without an expander.
    line += expanderShown ? (expanded ? '-' : '+') : ' ';
    line += ' ' + std::to_string(icon) + ' ' + name;
    if (selected) line += " *";
    return line;
}

std::string SampleProjects() {
    // The sample is read from the folder given by QL_SAMPLES_DIR at build time, so tests and
    // FileTree use the same file.
    return qltest::ReadText(std::filesystem::path(QL_SAMPLES_DIR) / "projects.xml");
}

}  // namespace paneltest

namespace {

qltest::PluginSetup PanelSetup() {
    qltest::PluginSetup setup;
    setup.tempName = "qlpanel-test";
    // 5 seconds to connect and 20 to stall.
    setup.timing.connectTimeout = std::chrono::milliseconds(5000);
    setup.timing.stallTimeout = std::chrono::milliseconds(20000);
    return setup;
}

}  // namespace

PanelTest::PanelTest() : PluginFixture(PanelSetup()) {}

void PanelTest::SetUp() {
    // The base SetUp runs first so that ui_ and the other fixture parts exist before the sinks are
    // attached.
    PluginFixture::SetUp();
    previousChooser_ = SetSaveChooserSink(&chooser_);
    // Menus are recorded only when the fixture has a UI driver; otherwise menus_ stays empty.
    if (ui_) ui_->SetMenuSink(&menus_);
}

void PanelTest::TearDown() {
    PluginFixture::TearDown();
    // Puts back the sink saved in SetUp, so a later test does not keep answering from this
    // fixture's chooser.
    SetSaveChooserSink(previousChooser_);
}

void PanelTest::WriteProjects(const std::string& xml) const {
    // The plug-in folder may not exist yet in a fresh temp tree.
    std::filesystem::create_directories(PluginFolder());
    // Binary mode writes the text byte for byte, with no newline translation, and replaces any
    // earlier content.
    std::ofstream(ProjectsFile(), std::ios::binary) << xml;
}

void PanelTest::OpenPanel() {
    const UIStatus s = UIDriver::ShowPanel(kQLUIPanelWidgetID);
    // As an ASSERT inside a void helper, a failure ends only this helper; the calling test keeps
    // running unless it checks HasFatalFailure.
    ASSERT_TRUE(s.ok) << s.message;
}

InterfacePtr<IControlView> PanelTest::Widget(WidgetID id) const {
    InterfacePtr<IControlView> panel(PalettePanelUtils::QueryPanelByWidgetID(kQLUIPanelWidgetID));
    InterfacePtr<IPanelControlData> widgets(panel, UseDefaultIID());
    // Searches the whole widget hierarchy. With no panel control data the result is an empty
    // pointer.
    IControlView* widget = widgets ? widgets->FindWidget(id, IPanelControlData::kSearchAllDepth) : nullptr;
    return InterfacePtr<IControlView>(widget, UseDefaultIID());
}

InterfacePtr<IQLPanelDataModel> PanelTest::Model() const {
    // The model is an interface on the tree view widget itself, so it can only be found once the
    // panel exists.
    return InterfacePtr<IQLPanelDataModel>(Widget(kQLUIPanelTreeViewWidgetID), UseDefaultIID());
}

std::vector<std::string> PanelTest::Rows() const {
    std::vector<TreeRowDescription> rows;
    const UIStatus s = UIDriver::ListRows(kQLUIPanelWidgetID, rows);
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(s.ok) << s.message;
    std::vector<std::string> lines;
    for (const auto& r : rows)
        lines.push_back(paneltest::RowLine(r.depth, r.expanderShown, r.expanded, r.iconRsrcID, r.name.GetUTF8String(),
                                           r.selected));
    return lines;
}

int32 PanelTest::RowNamed(const std::string& name) const {
    std::vector<TreeRowDescription> rows;
    UIDriver::ListRows(kQLUIPanelWidgetID, rows);
    // Indexes follow the visible, flattened order, which is the row number the UIDriver click and
    // expand calls take.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].name.GetUTF8String() == name) return static_cast<int32>(i);
    return -1;
}

void PanelTest::ClickRow(const std::string& name) {
    const int32 row = RowNamed(name);
    ASSERT_GE(row, 0) << name << " is not shown";
    ASSERT_TRUE(UIDriver::ClickRow(kQLUIPanelWidgetID, row).ok);
}

void PanelTest::ExpandRow(const std::string& name) {
    const int32 row = RowNamed(name);
    ASSERT_GE(row, 0) << name << " is not shown";
    ASSERT_TRUE(UIDriver::ExpandRow(kQLUIPanelWidgetID, row).ok);
}

std::vector<std::string> PanelTest::SelectedRows() const {
    std::vector<TreeRowDescription> rows;
    UIDriver::ListRows(kQLUIPanelWidgetID, rows);
    std::vector<std::string> names;
    for (const auto& r : rows)
        if (r.selected) names.push_back(r.name.GetUTF8String());
    return names;
}

std::vector<std::string> PanelTest::ButtonStates() const {
    // The order here fixes the order of the returned strings, and tests compare against it by
    // position.
    const std::pair<WidgetID, const char*> buttons[] = {
        {kQLUILinkButtonWidgetID, "Link"},
        {kQLUIUploadButtonWidgetID, "Upload"},
        {kQLUIRefreshButtonWidgetID, "Refresh"},
        {kQLUIGroupOverviewButtonWidgetID, "Group Overview"},
        {kQLUIGenerateLogButtonWidgetID, "Generate log"},
    };
    std::vector<std::string> states;
    for (const auto& [id, name] : buttons) {
        InterfacePtr<IControlView> button = Widget(id);
        // A widget that cannot be found counts as disabled.
        states.push_back(std::string(name) + (button && button->IsEnabled() ? " enabled" : " disabled"));
    }
    return states;
}

UIDRef PanelTest::NewDocument(const std::string& name, int32 pages) {
    DocumentManager::NewDocumentOptions options;
    options.name = PMString(name);
    options.pageCount = pages;
    const auto r = Documents().New(options);
    EXPECT_TRUE(r.ok()) << r.message;
    return r.doc;
}

void PanelTest::LinkDocument(const UIDRef& doc, int32 projectServerID) const {
    // Any server id can be stored on the document; tests link 4711, which the tree does not list.
    InterfacePtr<IQLDocumentData> data(doc, UseDefaultIID());
    ASSERT_TRUE(data);
    data->SetProjectID(projectServerID);
}

std::vector<std::string> PanelTest::DialogTitles() const {
    std::vector<std::string> titles;
    // Shown() is the title as it appears on screen.
    for (const auto& d : UIDriver::ListDialogs()) titles.push_back(d.title.Shown().GetUTF8String());
    return titles;
}
