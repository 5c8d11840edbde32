// PDF exports of Scribus documents through Scribus itself: page ranges and
// presets give the PDFs asked for, and every failure Scribus would report as
// success (a missing picture or font, a page out of range, a target that
// cannot be written, no pages) fails with its reason and leaves an earlier
// PDF as it was. One Scribus worker serves the whole run.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

#include <gtest/gtest.h>

#include "host/app/scribus/ScribusExporter.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"

namespace {

namespace fs = std::filesystem;

// Every test document and the pictures folder come from this data folder; SetUp copies them into a
// fresh temporary folder, so no test changes the originals.
const fs::path kData = QL_SCRIBUS_TEST_DATA_DIR;

// `name` on the PATH, or "".
std::string OnPath(const std::string& name) {
    // The PATH entries are tried in order, and the first executable match wins; with PATH unset,
    // the two standard system folders stand in for it.
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // Using <= rather than < lets a trailing ':' give one last empty entry. That entry makes
    // fs::path("") / name, which is just the name relative to the working folder.
    while (start <= dirs.size()) {
        const size_t end = dirs.find(':', start);
        // The last entry has no ':' after it, so npos is passed as the length and the rest of the
        // string is taken.
        const fs::path candidate =
            fs::path(dirs.substr(start, end == std::string::npos ? std::string::npos : end - start)) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return std::string();
}

// A missing tool is recorded as a test failure but does not stop the test. The empty path that
// comes back makes the later run fail and its output come back empty.
std::string Tool(const std::string& name) {
    const std::string found = OnPath(name);
    EXPECT_FALSE(found.empty()) << name << " is not installed";
    return found;
}

// pdfinfo's value of `field` ("Pages", "PDF version"), or "".
std::string PdfInfo(const fs::path& pdf, const std::string& field) {
    // Each call runs pdfinfo again and searches its whole standard output. The 60 is passed to
    // ChildProcess::Run as its last argument, the same value every run in this file uses.
    const qltest::ProcessResult r = qltest::ChildProcess::Run({Tool("pdfinfo"), pdf.string()}, "", {}, 60);
    std::smatch m;
    // The field must start a line, so "Pages" cannot match inside another field's name. Group 2 is
    // the value after the colon and any blanks, up to the end of that line.
    const std::regex line("(^|\n)" + field + ":\\s*([^\n]*)");
    return std::regex_search(r.out, m, line) ? m[2].str() : std::string();
}

std::string PageText(const fs::path& pdf, int page) {
    const std::string n = std::to_string(page);
    // Setting both -f and -l to the same number extracts one page, and "-" sends the text to
    // standard output. Page numbers count from 1 in the PDF, not in the document.
    return qltest::ChildProcess::Run({Tool("pdftotext"), "-f", n, "-l", n, pdf.string(), "-"}, "", {}, 60).out;
}

PDFExportSettings Preset(const char* name, int32 resolution, PDFExportSettings::PDFVersion version,
                         const char* standard = "") {
    PDFExportSettings s;
    s.name = PMString(name);
    s.imageResolution = resolution;
    s.pdfVersion = version;
    s.standard = PMString(standard);
    return s;
}

class ScribusExportTest : public ::testing::Test {
protected:
    // The exporter is a singleton whose worker outlives single tests. It is shut down once, after
    // the last test of the suite, so every test here shares one Scribus process.
    static void TearDownTestSuite() { ScribusExporter::Instance().Shutdown(); }

    void SetUp() override {
        // The test is skipped, not failed, where Scribus is absent. The PDF tools are only checked
        // later, through Tool.
        if (OnPath("scribus").empty()) GTEST_SKIP() << "Scribus is not installed (Debian package scribus)";
        // The documents and their pictures, as the host's copies beside them.
        for (const char* name : {"six_pages.sla", "missing_picture.sla", "missing_font.sla"})
            fs::copy_file(kData / name, temp_.Path() / name);
        temp_.CopyIn(kData / "pictures", "pictures");
    }

    ScribusExportRequest Request(const char* document, std::vector<int32> pages,
                                 PDFExportSettings settings = Preset("[High Quality Print]", 300,
                                                                     PDFExportSettings::kPDF15)) const {
        // Every request writes to the same out.pdf in the test's folder. A later export therefore
        // replaces an earlier one, which the failure cases rely on when they check that the
        // earlier file is kept.
        return ScribusExportRequest{(temp_.Path() / document).string(), (temp_.Path() / "out.pdf").string(),
                                    std::move(pages), std::move(settings)};
    }

    qltest::TempDir temp_{"qlscribus"};
};

TEST_F(ScribusExportTest, APageRangeGivesThosePagesInItsOrderAndTheDocumentStaysAsItWas) {
    const ScribusExportRequest r = Request("six_pages.sla", {5, 2, 3});
    // The document's text is read before the export, to show that exporting does not write it
    // back.
    const std::string before = qltest::ReadText(r.slaPath);
    std::string reason;
    ASSERT_TRUE(ScribusExporter::Instance().Export(r, reason)) << reason;
    EXPECT_EQ(PdfInfo(r.pdfPath, "Pages"), "3");
    EXPECT_NE(PageText(r.pdfPath, 1).find("Page 5 of six"), std::string::npos);
    EXPECT_NE(PageText(r.pdfPath, 2).find("Page 2 of six"), std::string::npos);
    EXPECT_NE(PageText(r.pdfPath, 3).find("Page 3 of six"), std::string::npos);
    // Scribus keeps export settings in a document it saves: it saved nothing.
    EXPECT_EQ(qltest::ReadText(r.slaPath), before);
    // The worker's process id is kept so that the second export can be shown to reuse the same
    // process rather than start a new one.
    const pid_t worker = ScribusExporter::Instance().WorkerPid();
    EXPECT_GT(worker, 0);

    // The whole document, by the same worker.
    ASSERT_TRUE(ScribusExporter::Instance().Export(Request("six_pages.sla", {1, 2, 3, 4, 5, 6}), reason)) << reason;
    // r.pdfPath is the same out.pdf the second request wrote, so pdfinfo now reads the six-page
    // result.
    EXPECT_EQ(PdfInfo(r.pdfPath, "Pages"), "6");
    EXPECT_EQ(ScribusExporter::Instance().WorkerPid(), worker);

    // A compressed document (.sla.gz) too.
    ASSERT_EQ(qltest::ChildProcess::Run({Tool("gzip"), "-k", r.slaPath}, "", {}, 60).status, 0);
    ASSERT_TRUE(ScribusExporter::Instance().Export(Request("six_pages.sla.gz", {6}), reason)) << reason;
    EXPECT_NE(PageText(r.pdfPath, 1).find("Page 6 of six"), std::string::npos);
}

TEST_F(ScribusExportTest, EachPresetGivesItsPdfVersionOrStandard) {
    const struct {
        PDFExportSettings settings;
        const char* version;
        bool pdfx;
    } cases[] = {
        {Preset("[High Quality Print]", 300, PDFExportSettings::kPDF15), "1.5", false},
        {Preset("[Press Quality]", 300, PDFExportSettings::kPDF14), "1.4", false},
        {Preset("[Smallest File Size]", 100, PDFExportSettings::kPDF15), "1.5", false},
        // PDF/X-1a:2001 is PDF 1.3.
        {Preset("[PDF/X-1a:2001]", 300, PDFExportSettings::kPDF14, "PDF/X-1a:2001"), "1.3", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings.name.GetUTF8String());
        // Pages 1 and 2 only, so the page count shows that a preset does not change which pages
        // are exported.
        const ScribusExportRequest r = Request("six_pages.sla", {1, 2}, c.settings);
        std::string reason;
        ASSERT_TRUE(ScribusExporter::Instance().Export(r, reason)) << reason;
        EXPECT_EQ(PdfInfo(r.pdfPath, "PDF version"), c.version);
        EXPECT_EQ(PdfInfo(r.pdfPath, "Pages"), "2");
        // A raw byte search of the PDF for the PDF/X version key. Only the PDF/X preset expects
        // it, although that preset asks for version 1.4 and the expected version is 1.3.
        EXPECT_EQ(qltest::ReadText(r.pdfPath).find("GTS_PDFXVersion") != std::string::npos, c.pdfx);
    }
}

TEST_F(ScribusExportTest, FailuresScribusWouldReportAsSuccessFailWithTheirReasons) {
    // The folder is needed to build the absolute picture path that the reason must contain.
    const std::string folder = temp_.Path().string();
    const struct {
        const char* what;
        ScribusExportRequest request;
        std::string expected;
    } cases[] = {
        {"missing picture", Request("missing_picture.sla", {1, 2}),
         "the picture " + folder + "/pictures/gone.png is missing"},
        {"missing font", Request("missing_font.sla", {1}), "the font Quillon Missing Serif Regular is not installed"},
        {"missing font of a style", Request("missing_font.sla", {3}),
         "the font Quillon Missing Sans Bold is not installed"},
        {"page out of range", Request("six_pages.sla", {2, 7}), "page 7 is out of range: the document has 6 pages"},
        {"no pages", Request("six_pages.sla", {}), "there are no pages to export"},
        {"spreads", Request("six_pages.sla", {1}, [] {
             // The settings are built in a lambda that is called at once, because exportSpreads
             // has no parameter in Preset.
             PDFExportSettings s = Preset("Spreads for review", 150, PDFExportSettings::kPDF15);
             s.exportSpreads = true;
             return s;
         }()),
         "Scribus exports pages, not spreads"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The target is refilled before each case, so a case that wrote or truncated the PDF is
        // caught even if an earlier case left it whole.
        qltest::WriteText(c.request.pdfPath, "the earlier PDF");
        std::string reason;
        EXPECT_FALSE(ScribusExporter::Instance().Export(c.request, reason));
        EXPECT_NE(reason.find(c.expected), std::string::npos) << reason;
        EXPECT_EQ(qltest::ReadText(c.request.pdfPath), "the earlier PDF");
    }

    // The picture and the font are missing on pages not exported: no matter.
    std::string reason;
    // Page 1 of missing_picture.sla and page 2 of missing_font.sla lack neither the picture nor a
    // font, so both exports must succeed.
    EXPECT_TRUE(ScribusExporter::Instance().Export(Request("missing_picture.sla", {1}), reason)) << reason;
    EXPECT_TRUE(ScribusExporter::Instance().Export(Request("missing_font.sla", {2}), reason)) << reason;
    // Only the last export's output is counted; it holds the one page that was asked for.
    EXPECT_EQ(PdfInfo(temp_.Path() / "out.pdf", "Pages"), "1");
}

TEST_F(ScribusExportTest, ATargetThatCannotBeWrittenFails) {
    ScribusExportRequest r = Request("six_pages.sla", {1});
    // The parent folder does not exist, so the target cannot be created.
    r.pdfPath = (temp_.Path() / "no such folder" / "out.pdf").string();
    std::string reason;
    EXPECT_FALSE(ScribusExporter::Instance().Export(r, reason));
    EXPECT_NE(reason.find("cannot write " + r.pdfPath), std::string::npos) << reason;

    // A folder the user may not write in (root may write anywhere).
    if (::geteuid() != 0) {
        const fs::path locked = temp_.Path() / "locked";
        fs::create_directories(locked);
        // Read and execute without write: the folder can be listed and entered, but no file can be
        // created in it.
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
        r.pdfPath = (locked / "out.pdf").string();
        EXPECT_FALSE(ScribusExporter::Instance().Export(r, reason));
        EXPECT_NE(reason.find("cannot write " + r.pdfPath), std::string::npos) << reason;
        // The failed export must not leave even a partial file behind.
        EXPECT_FALSE(fs::exists(r.pdfPath));
    }
}

}  // namespace
