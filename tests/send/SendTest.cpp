/*
 * Supplies the helpers the send tests use to put the plug-in into a known state and drive its send
 * dialog. A projects document is built as XML text and written into the plug-in folder. Showing
 * the Projects panel reads it, so UseProjects must run before SelectProject, which needs the
 * panel's tree. The send dialog is created from the plug-in's resource, then read and pressed
 * through the front-dialog helpers and the host's UI driver. WaitForUpload follows a press of OK
 * and joins the upload worker.
 */
#include "tests/support/FrontDialog.h"
#include "tests/support/LoopbackPorts.h"
#include "tests/send/SendTest.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <thread>

#include "host/app/UIDriver.h"
#include "host/sdk/IControlView.h"
#include "host/sdk/IDialog.h"
#include "host/sdk/IDialogMgr.h"
#include "host/sdk/IPanelControlData.h"
#include "host/sdk/ITreeViewController.h"
#include "host/sdk/PalettePanelUtils.h"
#include "host/sdk/UIServices.h"
#include "quillonui/net/QLConnection.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/plugin/QLUIPlugIn.h"
#include "quillonui/send/QLUploadWorker.h"
#include "store/QLStore.h"

namespace sendtest {

namespace {

// Replaces the four characters that could end or break a double-quoted attribute value; everything
// else, the apostrophe included, is copied as it is, so a&"b becomes a&amp;&quot;b.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

// An empty template leaves the filename attribute out altogether. The first raw string stops
// inside the quillon start tag, so the attribute lands after create_projects and the second raw
// string supplies the closing ">". The document also holds 104 "Twins" with statuses 2, 3 and 5,
// two of which share the name "First Proof".
std::string ProjectsDocument(const std::string& templateText) {
    std::string filename = templateText.empty() ? "" : " filename=\"" + Escaped(templateText) + "\"";
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<quillon authenticated="1" type="QUILLON_UPDATE" create_projects="1")" +
           filename + R"(>
  <statuscodes>
    <statuscode id="1" name="Draft"/>
    <statuscode id="2" name="First Proof"/>
    <statuscode id="3" name="Approved"/>
    <statuscode id="5" name="First Proof"/>
  </statuscodes>
  <projectgroups>
    <projectgroup name="Magazines" id="10">
      <projectgroups><projectgroup name="Spring Issue" id="11"/></projectgroups>
    </projectgroup>
  </projectgroups>
  <projects>
    <project name="Spring" id="101" filename_text="P17" statuscodes="1,2,3" project_group_id="11">
      <pages><page pagefrom="1" pageto="4"/><page pagefrom="9" pageto="10"/></pages>
    </project>
    <project name="Open" id="102" filename_text="OPEN" statuscodes="1,2" project_group_id="11"/>
    <project name="Huge" id="103" filename_text="HUGE" statuscodes="1" project_group_id="11">
      <pages><page pagefrom="1" pageto="2000000000"/></pages>
    </project>
    <project name="Twins" id="104" filename_text="TW" statuscodes="2,3,5" project_group_id="11"/>
  </projects>
</quillon>
)";
}

}  // namespace sendtest

namespace {

qltest::PluginSetup SendSetup() {
    qltest::PluginSetup setup;
    setup.tempName = "qlsend-test";
    setup.timing.connectTimeout = std::chrono::milliseconds(5000);
    setup.timing.stallTimeout = std::chrono::milliseconds(20000);
    setup.timing.ftpRetryUnit = std::chrono::milliseconds(10);
    return setup;
}

}  // namespace

// SendSetup() is evaluated before the base is built, so PluginFixture gets the short time limits
// from its own constructor on.
SendTest::SendTest() : PluginFixture(SendSetup()) {}

// The folder is created first because the stream will not create it; the stream is a temporary, so
// it is flushed and closed at the end of the statement, before the panel reads the file.
void SendTest::UseProjects(const std::string& templateText) {
    std::filesystem::create_directories(PluginFolder());
    std::ofstream(PluginFolder() / "projects.xml", std::ios::binary) << sendtest::ProjectsDocument(templateText);
    // The refresh finds no server and keeps the cached document.
    const UIStatus shown = UIDriver::ShowPanel(kQLUIPanelWidgetID);
    // A failed ASSERT returns from this helper only; the calling test goes on with the failure
    // recorded.
    ASSERT_TRUE(shown.ok) << shown.message;
    // Drops alerts raised while the panel was shown, so AlertKeys() holds only what the test's own
    // steps caused.
    alerts_.shown.clear();
}

// Any non-negative id goes to the panel utilities; any negative id, not only -1, clears the tree's
// selection instead.
void SendTest::SelectProject(int32 serverID) {
    if (serverID >= 0) {
        QLPanelUtils::ScrollToProject(serverID);
        return;
    }
    InterfacePtr<IControlView> panel(PalettePanelUtils::QueryPanelByWidgetID(kQLUIPanelWidgetID));
    InterfacePtr<IPanelControlData> widgets(panel, UseDefaultIID());
    IControlView* tree = widgets ? widgets->FindWidget(kQLUIPanelTreeViewWidgetID, IPanelControlData::kSearchAllDepth)
                                 : nullptr;
    InterfacePtr<ITreeViewController> controller(tree, UseDefaultIID());
    ASSERT_TRUE(controller);
    controller->DeselectAll(kTrue);
}

// Failures of New or SaveAs are only recorded, so the helper carries on and returns whatever doc
// the manager gave back.
UIDRef SendTest::NewDocument(const std::string& name, int32 pages, bool save,
                             const std::vector<PageSection>& sections) {
    DocumentManager::NewDocumentOptions options;
    options.name = PMString(name);
    options.pageCount = pages;
    for (const auto& s : sections) options.sections.push_back(s);
    const auto made = host_->GetDocumentManager().New(options);
    EXPECT_TRUE(made.ok()) << made.message;
    if (save) {
        const auto saved = host_->GetDocumentManager().SaveAs(made.doc, IDFile((Temp() / name).string()), kSuppressUI);
        EXPECT_TRUE(saved.ok()) << saved.message;
    }
    return made.doc;
}

void SendTest::OpenSendDialog() {
    InterfacePtr<IDialogMgr> dialogs(UIServices::QueryDialogMgr());
    ASSERT_TRUE(dialogs);
    InterfacePtr<IDialog> dialog(dialogs->CreateNewDialog(
        RsrcSpec{QLUIPlugIn::Instance().GetPluginID(), kQLUISendDialogRsrcID}, IDialog::kMovableModal));
    ASSERT_TRUE(dialog);
    dialog->Open();
    // Only checks that some dialog is listed, not which one.
    ASSERT_TRUE(DialogOpen());
}

bool SendTest::DialogOpen() const { return !UIDriver::ListDialogs().empty(); }

DialogDescription SendTest::Dialog() const { return qltest::FrontDialog(); }

WidgetDescription SendTest::Widget(const std::string& role) const { return qltest::FrontDialogWidget(role); }

// Only top and bottom are shifted. Example: a depth-1 group with top 40 stores 40; its depth-2
// child with frame 10..30 comes out as 50..70, and a depth-3 widget inside that child adds 50. The
// first widget with the role wins; a missing role adds a non-fatal failure and returns an empty
// rectangle.
PMRect SendTest::DialogFrame(const std::string& role) const {
    // Widgets come depth first: the last widget seen at each depth is the
    // parent of the next deeper one. tops[d] is its top in the dialog.
    std::map<int, PMReal> tops;
    for (const auto& w : Dialog().widgets) {
        if (w.depth == 0) continue;  // the dialog itself
        const PMReal offset = w.depth >= 2 ? tops[w.depth - 1] : 0;
        PMRect frame = w.frame;
        frame.Top(frame.Top() + offset);
        frame.Bottom(frame.Bottom() + offset);
        if (w.role.GetUTF8String() == role) return frame;
        // Stored after the role check and with the offset already added, so deeper widgets
        // accumulate every ancestor's top.
        tops[w.depth] = frame.Top();
    }
    ADD_FAILURE() << "the dialog has no widget " << role;
    return {};
}

std::string SendTest::Item(const std::string& role) const { return qltest::FrontDialogItem(role); }

// A failed press does not stop the helper; the answer is true only when no dialog of any kind
// remains listed.
bool SendTest::PressOK() {
    const UIStatus s = UIDriver::PressDialogOK();
    EXPECT_TRUE(s.ok) << s.message;
    return !DialogOpen();
}

// g_sendToAllowed is read only after Join returns, and must then be true.
void SendTest::WaitForUpload() const {
    QLUploadWorker::Join();
    ASSERT_TRUE(g_sendToAllowed.load());
}

std::vector<std::string> SendTest::AlertKeys() const { return alerts_.Keys(); }
