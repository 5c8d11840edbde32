#pragma once
// Base of the activity log and job ticket tests: a host application with
// the store (settings in the test's own folder), the host clock set to a
// virtual date and time, an alert sink that records what is shown, helpers
// to make, save and reopen documents, and the process-wide activity log
// emptied of the test's documents afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/RecordingAlerts.h"
#include "host/app/HostApplication.h"
#include "host/sdk/CAlert.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/PageSection.h"
#include "quillonui/activity/QLActiveMapper.h"
#include "store/api/IQLSettings.h"
#include "tests/support/TempDir.h"

using RecordingAlerts = qltest::RecordingAlerts;

class ActivityTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QLActiveMapper& Log() { return *QLActiveMapper::QLActiveMapperFactory(); }
    HostServices& Services() { return host_->GetHostServices(); }
    DocumentManager& Documents() { return host_->GetDocumentManager(); }
    InterfacePtr<IQLSettings> Settings() const;
    const std::filesystem::path& Temp() const { return temp_.Path(); }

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

    RecordingAlerts alerts_;
    std::unique_ptr<HostApplication> host_;

private:
    qltest::TempDir temp_{"qlactivity-test"};
    IAlertSink* previousAlerts_ = nullptr;
    std::vector<UIDRef> documents_;
};
