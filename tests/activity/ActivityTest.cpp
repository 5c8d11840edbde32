/*
 * Fixture shared by the activity log and job ticket tests: each test starts with the plug-in
 * loaded at host level in its own temporary folder and the virtual clock at 2026-12-16 10:00:00.
 * Every document made or reopened through the helpers is recorded. At teardown each recorded
 * document is closed out of the process-wide log and its entries are cleared, and only then does
 * the plug-in fixture's own teardown run.
 */
#include "tests/activity/ActivityTest.h"

#include "host/sdk/IDocument.h"
#include "host/sdk/InterfacePtr.h"

namespace {

qltest::PluginSetup ActivitySetup() {
    qltest::PluginSetup setup;
    setup.tempName = "qlactivity-test";
    setup.level = qltest::PluginSetup::Level::kHost;
    return setup;
}

}  // namespace

ActivityTest::ActivityTest() : PluginFixture(ActivitySetup()) {}

// Every test starts at 2026-12-16 10:00:00, which is where the date in the expected entries comes
// from.
void ActivityTest::SetUp() {
    PluginFixture::SetUp();
    SetClock(2026, 12, 16, 10, 0, 0);
}

void ActivityTest::TearDown() {
    // The log lives as long as the process; a later test's document may get
    // the reference of one of these.
    for (const UIDRef& doc : documents_) {
        // CloseXMPFile removes the document from the log's tables and ClearMonitorLog removes its
        // entries; documents already closed in the host are included.
        Log().CloseXMPFile(doc, 0);
        Log().ClearMonitorLog(doc);
    }
    PluginFixture::TearDown();
}

void ActivityTest::SetClock(int32 year, int32 month, int32 day, int32 hour, int32 minute, int32 second) {
    ASSERT_TRUE(Services().GetClock().SetVirtual(year, month, day, hour, minute, second));
}

UIDRef ActivityTest::NewDocument(const std::string& name, int32 pages, std::vector<PageSection> sections) {
    DocumentManager::NewDocumentOptions options;
    options.name = PMString(name);
    options.pageCount = pages;
    for (auto& s : sections) options.sections.push_back(s);
    const auto result = Documents().New(options);
    EXPECT_TRUE(result.ok()) << result.message;
    documents_.push_back(result.doc);
    return result.doc;
}

void ActivityTest::SaveAs(const UIDRef& doc, const std::string& fileName) {
    const auto result = Documents().SaveAs(doc, IDFile((Temp() / fileName).string()), kSuppressUI);
    ASSERT_TRUE(result.ok()) << result.message;
}

// The file is taken while the document is still open and the interface is released before Close.
// The reopened document gets a new reference, which is recorded for teardown.
UIDRef ActivityTest::Reopen(const UIDRef& doc) {
    InterfacePtr<IDocument> document(doc, UseDefaultIID());
    const IDFile file = document->GetFile();
    document.reset();
    EXPECT_TRUE(Documents().Close(doc, kSuppressUI, false).ok());
    const auto result = Documents().Open(file);
    EXPECT_TRUE(result.ok()) << result.message;
    documents_.push_back(result.doc);
    return result.doc;
}

// A document that can no longer be queried counts as unmodified.
bool ActivityTest::IsModified(const UIDRef& doc) {
    InterfacePtr<IDocument> document(doc, UseDefaultIID());
    return document && document->IsModified();
}

std::vector<std::string> ActivityTest::Entries(const UIDRef& doc) {
    std::vector<std::string> entries;
    for (const PMString& entry : QLActiveMapper::QLActiveMapperFactory()->GetEntries(doc))
        entries.push_back(entry.GetUTF8String());
    return entries;
}

std::vector<std::string> ActivityTest::XMPLines(const UIDRef& doc) {
    std::vector<std::string> lines;
    for (const auto& property : HostServices::ReadXMPArrays(doc))
        for (const auto& item : property.items) lines.push_back(property.path + " " + item);
    return lines;
}
