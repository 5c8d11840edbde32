// The sheets of a PDF export: which pages share a sheet for each mix of
// pages and spreads given, and the spreads followed through page changes.
#include <optional>
#include <string>
#include <vector>

#include "HostServicesFixture.h"
#include "host/sdk/CmdUtils.h"
#include "host/sdk/IDocument.h"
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

// Pages per sheet, in file order, read from the sheets' widths (cairo writes
// the pages in order, each layout page 595 points wide).
std::vector<int> PagesPerSheet(const std::string& pdf) {
    // Integer division turns each width into a number of layout pages. For example, `stoi("1190
    // 842 ]")` reads 1190, and 1190 / 595 = 2. Searching again from `at + 1` finds the next
    // MediaBox.
    std::vector<int> sheets;
    const std::string key = "/MediaBox [ 0 0 ";
    for (size_t at = pdf.find(key); at != std::string::npos; at = pdf.find(key, at + 1))
        sheets.push_back(std::stoi(pdf.substr(at + key.size())) / 595);
    return sheets;
}

// Drives the export command directly, so each case can choose the presets and the page, spread or
// raw UID items it hands over.
class ExportSheetsTest : public HostServicesTest {
protected:
    // Exports `items` of `doc` ("p3": the third page, "s2": the second
    // spread; a UID of its own when given as a number) with the preset;
    // answers the pages per sheet, or nothing with the failure in `why`.
    std::optional<std::vector<int>> Export(const UIDRef& doc, const char* preset, const std::vector<std::string>& items,
                                           std::string& why) {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kPDFExportCmdBoss));
        InterfacePtr<IPDFExportCmdData> data(cmd, UseDefaultIID());
        InterfacePtr<IOutputPages> output(cmd, UseDefaultIID());
        InterfacePtr<IWorkspace> ws(GetExecutionContextSession()->QueryWorkspace());
        InterfacePtr<IPDFExportPresetList> presets(ws, UseDefaultIID());
        PDFExportSettings settings;
        // An unknown preset name gives index -1, and the settings lookup then fails. The EXPECT
        // records that, but the export still goes ahead with default settings.
        EXPECT_TRUE(presets->GetNthStyleSettings(presets->GetStyleIndexByName(PMString(preset)), settings)) << preset;
        data->SetExportSettings(settings);
        const std::string path = PathOf("sheets.pdf");
        data->SetOutputFile(IDFile(path));
        // With kSuppressUI a failure comes back only through GetFailureReason, which becomes
        // `why`.
        data->SetUIFlags(kSuppressUI);
        // The output list is emptied before it is bound to the document's database, so it holds
        // only the items appended below.
        output->Clear();
        output->SetDataBase(doc.GetDataBase());
        InterfacePtr<IPageList> pages(doc, UseDefaultIID());
        InterfacePtr<ISpreadList> spreads(doc, UseDefaultIID());
        for (const std::string& item : items) {
            // The number follows a one-letter prefix: "p3" gives 3, and "u57" gives 57.
            const int32 n = std::stoi(item.substr(1));
            // Pages and spreads are counted from 1 in the item text and from 0 in the lists. Any
            // other prefix passes the number through as a raw UID, which is how a test names a
            // spread that no longer exists.
            output->AppendOutputPageUID(item[0] == 'p'   ? pages->GetNthPageUID(n - 1)
                                        : item[0] == 's' ? spreads->GetNthSpreadUID(n - 1)
                                                         : UID{static_cast<uint32>(n)});
        }
        if (CmdUtils::ProcessCommand(cmd) != kSuccess) {
            why = data->GetFailureReason().GetUTF8String();
            return std::nullopt;
        }
        // Reads back the file the command wrote and turns its MediaBoxes into pages per sheet.
        return PagesPerSheet(ReadText(path));
    }
};

// The spreads preset pairs a page only with its spread partner when both were chosen, in either
// order. In {p1, p2, p4, p5, p7}, p2 lacks p3 and p7 lacks p6, so only p4 and p5 share a sheet. A
// repeated p3 after p2 and p3 lands on the same sheet, which is 3 pages wide. The pages preset
// splits spreads s2 (2–3) and s4 (6–7) plus p1 into five single pages.
TEST_F(ExportSheetsTest, PagesShareASheetOnlyWithTheirSpreadNeighbour) {
    const UIDRef doc = NewDoc("Mag.indd", 7, /*facing=*/true);  // spreads: 1, 2-3, 4-5, 6-7
    const char* const spreads = "Spreads for review";
    const char* const pages = "[High Quality Print]";
    struct Case {
        const char* preset;
        std::vector<std::string> items;
        std::vector<int> sheets;
    } cases[] = {
        {spreads, {"s1", "s2", "s3", "s4"}, {1, 2, 2, 2}},
        {spreads, {"p3", "p2"}, {2}},
        {spreads, {"p1", "p2", "p4", "p5", "p7"}, {1, 1, 2, 1}},
        {spreads, {"p7", "p6", "p5", "p4"}, {2, 2}},
        {spreads, {"s2", "p3"}, {2, 1}},
        {spreads, {"p2", "s3", "p6"}, {1, 2, 1}},
        {spreads, {"p2", "p3", "p3"}, {3}},
        {pages, {"p2", "p3"}, {1, 1}},
        {pages, {"s2", "s4", "p1"}, {1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        std::string items;
        // This text only labels the failure messages.
        for (const auto& item : c.items) items += item + " ";
        std::string why;
        const auto sheets = Export(doc, c.preset, c.items, why);
        ASSERT_TRUE(sheets) << items << why;
        EXPECT_EQ(*sheets, c.sheets) << c.preset << ": " << items;
    }
}

TEST_F(ExportSheetsTest, SpreadsFollowThePagesBetweenExports) {
    const UIDRef doc = NewDoc("Mag.indd", 7, /*facing=*/true);
    InterfacePtr<IPageList> pages(doc, UseDefaultIID());
    InterfacePtr<ISpreadList> spreads(doc, UseDefaultIID());
    InterfacePtr<IDocument> d(doc, UseDefaultIID());
    const char* const preset = "Spreads for review";
    std::string why;
    EXPECT_EQ(Export(doc, preset, {"s1", "s2", "s3", "s4"}, why), (std::vector<int>{1, 2, 2, 2})) << why;
    // The fourth spread (pages 6–7) is captured now, because cutting the document to 4 pages
    // removes it.
    const UID lastSpread = spreads->GetNthSpreadUID(3);

    // With 4 facing pages the spreads are 1, 2–3 and 4, so exporting s1 to s3 gives sheets of 1, 2
    // and 1 pages.
    ASSERT_TRUE(pages->SetPageCount(4));
    EXPECT_EQ(Export(doc, preset, {"s1", "s2", "s3"}, why), (std::vector<int>{1, 2, 1})) << why;
    // The old spread's UID goes through Export's raw-UID branch. That spread is gone, so the
    // command fails and its reason names the item.
    EXPECT_FALSE(Export(doc, preset, {"s1", std::to_string(lastSpread).insert(0, "u")}, why))
        << "a spread that went is no longer exported";
    EXPECT_NE(why.find("not a page or spread"), std::string::npos) << why;

    // Without facing pages, each of the 4 pages is a spread of its own. Both spreads and chosen
    // pages therefore come out one page per sheet.
    d->SetFacingPages(kFalse);
    EXPECT_EQ(Export(doc, preset, {"s1", "s2", "s3", "s4"}, why), (std::vector<int>{1, 1, 1, 1})) << why;
    EXPECT_EQ(Export(doc, preset, {"p2", "p3"}, why), (std::vector<int>{1, 1})) << why;
    // With 6 facing pages the spreads are 1, 2–3, 4–5 and 6, so p2 and p3 share a sheet and p6
    // stands alone.
    ASSERT_TRUE(pages->SetPageCount(6));
    d->SetFacingPages(kTrue);
    EXPECT_EQ(Export(doc, preset, {"p2", "p3", "p6"}, why), (std::vector<int>{2, 1})) << why;
}

}  // namespace
}  // namespace hostservicestest
