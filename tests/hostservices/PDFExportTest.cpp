// PDF export: the presets on the workspace and the export command, driven the
// way a plug-in drives them.
#include "HostServicesFixture.h"
#include "host/sdk/CmdUtils.h"
#include "host/sdk/ErrorUtils.h"
#include "host/sdk/IOutputPages.h"
#include "host/sdk/IPDFExportCmdData.h"
#include "host/sdk/IPDFExportPresetList.h"
#include "host/sdk/IPageList.h"
#include "host/sdk/ISession.h"
#include "host/sdk/ISpreadList.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/UIFlags.h"

namespace hostservicestest {
namespace {

// "/Type /Pages" marks the page tree, not a page, so a match followed by 's' is skipped. A match
// ending exactly at the end of the text is not counted either.
int CountPdfPages(const std::string& pdf) {
    int count = 0;
    const std::string key = "/Type /Page";
    for (size_t at = pdf.find(key); at != std::string::npos; at = pdf.find(key, at + 1))
        if (at + key.size() < pdf.size() && pdf[at + key.size()] != 's') ++count;
    return count;
}

// The page widths of the PDF, in file order (cairo writes the pages in order).
std::vector<std::string> PageWidths(const std::string& pdf) {
    std::vector<std::string> widths;
    const std::string key = "/MediaBox [ 0 0 ";
    for (size_t at = pdf.find(key); at != std::string::npos; at = pdf.find(key, at + 1)) {
        const size_t from = at + key.size();
        // Takes the width text up to the next space, so "/MediaBox [ 0 0 1190 842 ]" gives "1190".
        widths.push_back(pdf.substr(from, pdf.find(' ', from) - from));
    }
    return widths;
}

class PDFExportTest : public HostServicesTest {
protected:
    InterfacePtr<IPDFExportPresetList> Presets() {
        InterfacePtr<IWorkspace> ws(GetExecutionContextSession()->QueryWorkspace());
        return InterfacePtr<IPDFExportPresetList>(ws, UseDefaultIID());
    }

    // Both interfaces are queried from the same command. They are declared after `cmd`, so it
    // exists when they are initialised.
    struct Export {
        InterfacePtr<ICommand> cmd{CmdUtils::CreateCommand(kPDFExportCmdBoss)};
        InterfacePtr<IPDFExportCmdData> data{cmd, UseDefaultIID()};
        InterfacePtr<IOutputPages> items{cmd, UseDefaultIID()};
    };

    // A command for `doc` with the named preset, the file and every page
    // (or every spread); kSuppressUI.
    void Prepare(Export& e, const UIDRef& doc, const char* preset, const std::string& path, bool spreads = false) {
        // ASSERT in a void helper only returns from Prepare. The calling test goes on and must not
        // rely on a half-prepared command.
        ASSERT_TRUE(e.cmd && e.data && e.items);
        PDFExportSettings settings;
        const int32 index = Presets()->GetStyleIndexByName(PMString(preset));
        ASSERT_TRUE(Presets()->GetNthStyleSettings(index, settings)) << preset;
        e.data->SetExportSettings(settings);
        e.data->SetOutputFile(IDFile(path));
        e.data->SetUIFlags(kSuppressUI);
        // The list is cleared and then bound to the document before items are appended. Tests that
        // change the items later repeat this.
        e.items->Clear();
        e.items->SetDataBase(doc.GetDataBase());
        InterfacePtr<IPageList> pages(doc, UseDefaultIID());
        InterfacePtr<ISpreadList> spreadList(doc, UseDefaultIID());
        if (spreads) {
            for (int32 i = 0; i < spreadList->GetSpreadCount(); ++i)
                e.items->AppendOutputPageUID(spreadList->GetNthSpreadUID(i));
        } else {
            for (int32 i = 0; i < pages->GetPageCount(); ++i) e.items->AppendOutputPageUID(pages->GetNthPageUID(i));
        }
    }
};

// There are five presets in a fixed order, and the default name finds index 0. Lookup by name is
// case-sensitive, so the wrong case answers -1. Out-of-range indexes answer false and leave the
// output untouched.
TEST_F(PDFExportTest, WorkspaceListsThePresetsWithTheDefaultOne) {
    auto presets = Presets();
    ASSERT_TRUE(presets);
    ASSERT_EQ(presets->GetNumStyles(), 5);
    std::vector<std::string> names;
    for (int32 i = 0; i < presets->GetNumStyles(); ++i) {
        PMString name;
        ASSERT_TRUE(presets->GetNthStyleName(i, name));
        names.push_back(name.GetUTF8String());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"[High Quality Print]", "[Press Quality]", "[Smallest File Size]",
                                               "[PDF/X-1a:2001]", "Spreads for review"}));
    EXPECT_EQ(presets->GetStyleIndexByName(PMString(IPDFExportPresetList::kDefaultPresetName)), 0);
    EXPECT_EQ(presets->GetStyleIndexByName(PMString("[high quality print]")), -1) << "letter case counts";

    PDFExportSettings settings;
    ASSERT_TRUE(presets->GetNthStyleSettings(4, settings));
    EXPECT_TRUE(settings.exportSpreads);
    PMString name("unchanged");
    EXPECT_FALSE(presets->GetNthStyleName(5, name));
    EXPECT_FALSE(presets->GetNthStyleSettings(-1, settings));
    EXPECT_EQ(name.GetUTF8String(), "unchanged");
}

TEST_F(PDFExportTest, ExportsEveryPageToAWholePdfWithItsOwnProgressBar) {
    const UIDRef doc = NewDoc("Book.indd", 3);
    const std::string path = PathOf("Book.pdf");
    WriteText(path, "an older file");
    Export e;
    Prepare(e, doc, "[High Quality Print]", path);
    // Set to kSuccess first, so any change to the global error code comes from this command.
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);

    // The older file at `path` is replaced by a complete PDF carrying the document name. The
    // command leaves no other file behind and opens its own bar of 3 steps, one per page.
    ASSERT_EQ(CmdUtils::ProcessCommand(e.cmd), kSuccess) << e.data->GetFailureReason().GetUTF8String();
    const std::string pdf = ReadText(path);
    EXPECT_EQ(pdf.rfind("%PDF-1.5", 0), 0u);
    EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
    EXPECT_EQ(CountPdfPages(pdf), 3);
    EXPECT_NE(pdf.find("(Book.indd)"), std::string::npos) << "the document names the PDF";
    EXPECT_EQ(FilesInDir(), std::vector<std::string>{"Book.pdf"}) << "no temporary file stays";
    EXPECT_TRUE(e.data->GetFailureReason().IsEmpty());
    EXPECT_TRUE(alerts_.shown.empty());

    ASSERT_EQ(progress_.bars.size(), 1u);
    const auto& bar = progress_.bars.begin()->second;
    EXPECT_EQ(bar.title, "Exporting PDF");
    EXPECT_EQ(bar.max, 3);
    EXPECT_EQ(bar.positions, (std::vector<int32>{1, 2, 3}));
    EXPECT_TRUE(bar.closed);
}

// A progress bar given in the settings is advanced in percent of pages done: 4 pages give 25, 50,
// 75 and 100. The single recorded bar is that caller's bar.
TEST_F(PDFExportTest, AdvancesTheCallersProgressBarInPercent) {
    const UIDRef doc = NewDoc("Flyer.indd", 4);
    Export e;
    Prepare(e, doc, "[Press Quality]", PathOf("Flyer.pdf"));
    RangeProgressBar bar(PMString("Generating"), 0, 100);
    PDFExportSettings settings = e.data->GetExportSettings();
    settings.progressBar = &bar;
    e.data->SetExportSettings(settings);

    ASSERT_EQ(CmdUtils::ProcessCommand(e.cmd), kSuccess);
    ASSERT_EQ(progress_.bars.size(), 1u) << "no bar of the export's own";
    EXPECT_EQ(progress_.bars.begin()->second.positions, (std::vector<int32>{25, 50, 75, 100}));
    // "[Press Quality]" writes a PDF 1.4 header, while "[High Quality Print]" above writes 1.5.
    EXPECT_EQ(ReadText(PathOf("Flyer.pdf")).rfind("%PDF-1.4", 0), 0u) << "the preset's PDF version";
}

TEST_F(PDFExportTest, SpreadsPresetPutsFacingPagesSideBySide) {
    const UIDRef doc = NewDoc("Mag.indd", 5, /*facing=*/true);  // spreads: 1, 2-3, 4-5
    {
        Export e;
        Prepare(e, doc, "Spreads for review", PathOf("spreads.pdf"), /*spreads=*/true);
        ASSERT_EQ(CmdUtils::ProcessCommand(e.cmd), kSuccess);
        const std::string pdf = ReadText(PathOf("spreads.pdf"));
        EXPECT_EQ(CountPdfPages(pdf), 3);
        // With 5 facing pages the spreads are 1, 2–3 and 4–5, so the sheets are one page (595) and
        // then two pages wide (1190).
        EXPECT_EQ(PageWidths(pdf), (std::vector<std::string>{"595", "1190", "1190"}));
    }
    {
        // Pages 2 to 4 chosen: 2-3 share their spread, 4 stands alone.
        Export e;
        Prepare(e, doc, "Spreads for review", PathOf("range.pdf"));
        InterfacePtr<IPageList> pages(doc, UseDefaultIID());
        e.items->Clear();
        e.items->SetDataBase(doc.GetDataBase());
        // Indexes 1 to 3 are pages 2 to 4. Pages 2 and 3 fill their spread, and page 4 lacks its
        // partner, page 5.
        for (int32 i : {1, 2, 3}) e.items->AppendOutputPageUID(pages->GetNthPageUID(i));
        ASSERT_EQ(CmdUtils::ProcessCommand(e.cmd), kSuccess);
        EXPECT_EQ(PageWidths(ReadText(PathOf("range.pdf"))), (std::vector<std::string>{"1190", "595"}));
    }
    {
        // Spreads given to a pages preset: each page on its own.
        Export e;
        // A pages preset splits each spread into single pages, so the 3 spreads give all 5 pages.
        Prepare(e, doc, "[High Quality Print]", PathOf("pages.pdf"), /*spreads=*/true);
        ASSERT_EQ(CmdUtils::ProcessCommand(e.cmd), kSuccess);
        EXPECT_EQ(CountPdfPages(ReadText(PathOf("pages.pdf"))), 5);
    }
}

// In every case the command answers kFailure, sets the global error code to kFailure and gives a
// reason containing the expected text. An older out.pdf keeps its contents, and no other file
// appears.
TEST_F(PDFExportTest, FailuresSetTheErrorCodeAndLeaveNoFile) {
    struct Case {
        const char* what;
        std::function<void(Export&, const UIDRef&)> spoil;
        const char* file;  // where the export writes, in the test folder
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"no settings (unknown preset index)",
         [&](Export& e, const UIDRef&) {
             // The fresh command never gets settings. It copies only the file, flags, database and
             // first item, and then replaces `e`.
             Export fresh;
             PDFExportSettings settings;
             EXPECT_FALSE(Presets()->GetNthStyleSettings(99, settings));
             fresh.data->SetOutputFile(e.data->GetOutputFile());
             fresh.data->SetUIFlags(kSuppressUI);
             fresh.items->SetDataBase(e.items->GetDataBase());
             fresh.items->AppendOutputPageUID(e.items->GetNthOutputPageUID(0));
             e = std::move(fresh);
         },
         "out.pdf", "no export settings"},
        {"folder missing", [](Export&, const UIDRef&) {}, "missing/out.pdf", "No such file or directory"},
        {"path is a folder", [](Export&, const UIDRef&) {}, "", "it is a folder"},
        {"no pages", [](Export& e, const UIDRef& doc) {
             e.items->Clear();
             e.items->SetDataBase(doc.GetDataBase());
         },
         "out.pdf", "no pages"},
        {"list not bound to a document", [](Export& e, const UIDRef&) { e.items->SetDataBase(nullptr); }, "out.pdf",
         "open document"},
        {"an item that is not a page", [](Export& e, const UIDRef&) { e.items->AppendOutputPageUID(99999); },
         "out.pdf", "not a page or spread"},
    };
    const UIDRef doc = NewDoc("Book.indd", 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = (dir_ / c.file).string();
        // An older file is written only where the export would write into the folder, to show that
        // a failure leaves it as it was.
        if (std::string(c.file) == "out.pdf") WriteText(path, "an older file");
        Export e;
        Prepare(e, doc, "[High Quality Print]", path);
        c.spoil(e, doc);
        ErrorUtils::PMSetGlobalErrorCode(kSuccess);

        EXPECT_EQ(CmdUtils::ProcessCommand(e.cmd), kFailure);
        EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kFailure);
        EXPECT_NE(e.data->GetFailureReason().GetUTF8String().find(c.reason), std::string::npos)
            << e.data->GetFailureReason().GetUTF8String();
        if (std::string(c.file) == "out.pdf") {
            EXPECT_EQ(ReadText(path), "an older file");
            EXPECT_EQ(FilesInDir(), std::vector<std::string>{"out.pdf"});
        } else {
            // gtest evaluates the streamed message only when the check fails, so `front()` is
            // reached only when the folder is not empty.
            EXPECT_TRUE(FilesInDir().empty()) << FilesInDir().front();
        }
        EXPECT_TRUE(alerts_.shown.empty()) << "kSuppressUI shows nothing";
        std::error_code ec;
        // Removing out.pdf keeps the folder empty for the cases that expect no files at all.
        fs::remove(dir_ / "out.pdf", ec);
    }

    // With user interface allowed the reason is shown in an error alert.
    Export e;
    Prepare(e, doc, "[High Quality Print]", PathOf("missing/out.pdf"));
    // With UI allowed, the same missing-folder failure shows exactly one error alert, and the
    // alert names the path.
    e.data->SetUIFlags(kMinimalUI);
    EXPECT_EQ(CmdUtils::ProcessCommand(e.cmd), kFailure);
    ASSERT_EQ(alerts_.shown.size(), 1u);
    EXPECT_EQ(alerts_.shown[0].kind, CAlert::kError);
    EXPECT_NE(alerts_.shown[0].message.GetUTF8String().find("missing/out.pdf"), std::string::npos);
}

TEST_F(PDFExportTest, ClosedDocumentCannotBeExported) {
    const UIDRef doc = NewDoc("Gone.indd", 2);
    Export e;
    Prepare(e, doc, "[High Quality Print]", PathOf("gone.pdf"));
    // The command was prepared while the document was open. Closing it before the command is
    // processed makes the export fail without writing a file.
    ASSERT_TRUE(Docs().Close(doc, kSuppressUI).ok());
    EXPECT_EQ(CmdUtils::ProcessCommand(e.cmd), kFailure);
    EXPECT_TRUE(FilesInDir().empty());
}

TEST_F(PDFExportTest, HostProgramExportsByPresetName) {
    const UIDRef doc = NewDoc("Long.indd", 500);
    std::string message;
    // The static ExportPDF looks the preset up by name and exports every page, here 500. An
    // unknown name fails with a message that quotes it.
    ASSERT_TRUE(HostServices::ExportPDF(doc, PMString("[Smallest File Size]"), IDFile(PathOf("long.pdf")), message))
        << message;
    EXPECT_EQ(CountPdfPages(ReadText(PathOf("long.pdf"))), 500);

    EXPECT_FALSE(HostServices::ExportPDF(doc, PMString("[Nope]"), IDFile(PathOf("x.pdf")), message));
    EXPECT_EQ(message, "there is no PDF export preset \"[Nope]\"");
    EXPECT_EQ(HostServices::GetExportPresets().size(), 5u);
}

}  // namespace
}  // namespace hostservicestest
