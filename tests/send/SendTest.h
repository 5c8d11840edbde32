#pragma once
// Base of the send dialog and send tests: the plug-in fixture (host, store,
// the plug-in in-process, the host's user interface, a plug-in folder of the
// test's own, a sink that records alerts) with short time limits, a cached
// projects document the test writes, and the Projects panel shown with a
// project selected. The send dialog is opened from its resource the way the
// panel opens it (after the save question, which these tests skip), and is
// worked through the host's driver as a user would.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/app/DialogDescription.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/PageSection.h"
#include "tests/support/PluginFixture.h"

namespace sendtest {

// A projects document: the template (XML-escaped here) and, in every
// document, the group "Magazines/Spring Issue" with the projects
//   101 "Spring"  file name text P17, statuses Draft(1), First Proof(2),
//       Approved(3), page ranges 1-4 and 9-10
//   102 "Open"    file name text OPEN, statuses 1 and 2, no page ranges
//   103 "Huge"    file name text HUGE, status 1, page range 1-2000000000
// and the status code 5, also named "First Proof", that no project uses.
std::string ProjectsDocument(const std::string& templateText);

}  // namespace sendtest

class SendTest : public qltest::PluginFixture {
protected:
    SendTest();

    // Writes the cached projects document with this file name template ("" for
    // none) and shows the panel, which builds its tree from it.
    void UseProjects(const std::string& templateText = "");
    // Selects the project with this server id in the panel; -1 deselects all.
    void SelectProject(int32 serverID);

    // A document in front, saved to Temp()/name unless `save` is false.
    UIDRef NewDocument(const std::string& name, int32 pages, bool save = true,
                       const std::vector<PageSection>& sections = {});

    // Opens the send dialog (resource 250) as the panel does.
    void OpenSendDialog();
    bool DialogOpen() const;
    // The front dialog.
    DialogDescription Dialog() const;
    // A widget of the front dialog by role; fails the test when missing.
    WidgetDescription Widget(const std::string& role) const;
    // The widget's frame in the dialog's coordinates.
    PMRect DialogFrame(const std::string& role) const;
    std::string Text(const std::string& role) const { return Widget(role).text.GetUTF8String(); }
    // A drop-down's selected item ("" when none).
    std::string Item(const std::string& role) const;

    // Presses OK; answers whether the dialog closed.
    bool PressOK();
    // Waits for the upload worker to end.
    void WaitForUpload() const;

    // The alerts' untranslated messages (keys for translatable ones), in order.
    std::vector<std::string> AlertKeys() const;
};
