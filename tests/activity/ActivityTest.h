#pragma once
// Base of the activity log and job ticket tests: the plug-in fixture with the
// host and the store (settings in the test's own folder, an alert sink that
// records what is shown), the host clock set to a virtual date and time,
// helpers to make, save and reopen documents, and the process-wide activity
// log emptied of the test's documents afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/sdk/InterfacePtr.h"
#include "host/sdk/PageSection.h"
#include "quillonui/activity/QLActiveMapper.h"
#include "tests/support/PluginFixture.h"

class ActivityTest : public qltest::PluginFixture {
protected:
    ActivityTest();
    void SetUp() override;
    void TearDown() override;

    QLActiveMapper& Log() { return *QLActiveMapper::QLActiveMapperFactory(); }
    HostServices& Services() { return host_->GetHostServices(); }
    DocumentManager& Documents() { return host_->GetDocumentManager(); }

    // Sets the virtual host clock.
    void SetClock(int32 year, int32 month, int32 day, int32 hour, int32 minute, int32 second);
    // A new document (in front), with the given sections.
    UIDRef NewDocument(const std::string& name, int32 pages = 1, std::vector<PageSection> sections = {});
    // Saves the document under a file of the test folder.
    void SaveAs(const UIDRef& doc, const std::string& fileName);
    // Closes the document (without asking) and opens its file again.
    UIDRef Reopen(const UIDRef& doc);
    static bool IsModified(const UIDRef& doc);
    static std::vector<std::string> Entries(const UIDRef& doc);
    // The XMP array items of a document as "PATH ITEM" lines.
    static std::vector<std::string> XMPLines(const UIDRef& doc);

private:
    std::vector<UIDRef> documents_;
};
