/*
 * Runs a PDF export: it checks the data on the command boss, finds the open document owning the
 * output pages' database, and either hands the export to Scribus for documents read from a Scribus
 * file or builds a PDFWriter job. Each output item, a page or a spread, becomes one or more
 * sheets, and the writer reports progress to the caller's bar or to one made here. Every failure
 * goes through Fail, which records the reason on the command data, sets the global error code and
 * shows an alert unless UI is suppressed.
 */
#include "host/app/PDFExportCmd.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "host/app/DocumentImpl.h"
#include "host/app/PDFWriter.h"
#include "host/app/scribus/SlaPDFExport.h"
#include "host/sdk/CAlert.h"
#include "host/sdk/ErrorUtils.h"
#include "host/sdk/IDocument.h"
#include "host/sdk/IDocumentList.h"
#include "host/sdk/IOutputPages.h"
#include "host/sdk/IPDFExportCmdData.h"
#include "host/sdk/IPageList.h"
#include "host/sdk/ISession.h"
#include "host/sdk/ISpreadList.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/RangeProgressBar.h"
#include "host/sdk/UIFlags.h"

namespace {

// The open document whose database is `db`, or UIDRef::gNull.
UIDRef OpenDocumentOf(const IDataBase* db) {
    if (!db) return UIDRef::gNull;
    InterfacePtr<IDocumentList> docs(GetExecutionContextSession(), UseDefaultIID());
    if (!docs) return UIDRef::gNull;
    for (int32 i = 0; i < docs->GetDocCount(); ++i)
        if (docs->GetNthDoc(i).GetDataBase() == db) return docs->GetNthDoc(i);
    return UIDRef::gNull;
}

}  // namespace

ErrorCode PDFExportCmd::Fail(const std::string& reason, ErrorCode code) {
    auto* data = Sibling<IPDFExportCmdData>();
    if (data) data->SetFailureReason(PMString(reason));
    ErrorUtils::PMSetGlobalErrorCode(code);
    // Only the exact value kSuppressUI silences the alert; with no command data the alert always
    // shows.
    if (!data || data->GetUIFlags() != kSuppressUI) {
        PMString message("The PDF could not be exported: " + reason);
        message.SetTranslatable(false);
        CAlert::ErrorAlert(message);
    }
    return code;
}

ErrorCode PDFExportCmd::Do() {
    auto* data = Sibling<IPDFExportCmdData>();
    auto* items = Sibling<IOutputPages>();
    if (!data || !items) return Fail("the export command lacks its data");
    // Clearing the reason first means a successful run leaves it empty even after an earlier
    // failure.
    data->SetFailureReason(PMString());
    if (!data->HasExportSettings()) return Fail("no export settings were given");
    const PDFExportSettings settings = data->GetExportSettings();
    const IDFile file = data->GetOutputFile();
    if (file.IsEmpty()) return Fail("no PDF file was given");

    // The output pages name no document; the document is the open one whose database matches.
    const UIDRef docRef = OpenDocumentOf(items->GetDataBase());
    if (!docRef.IsValid()) return Fail("the pages to export do not belong to an open document");
    if (items->GetOutputPageCount() == 0) return Fail("there are no pages to export");
    InterfacePtr<IDocument> doc(docRef, UseDefaultIID());
    InterfacePtr<IPageList> pageList(docRef, UseDefaultIID());
    InterfacePtr<ISpreadList> spreadList(docRef, UseDefaultIID());
    if (!doc || !pageList || !spreadList) return Fail("the document has no page or spread list");
    // A document opened from a Scribus file is exported by Scribus.
    if (const auto* impl = dynamic_cast<const DocumentImpl*>(doc.get()); impl && impl->GetSlaSource()) {
        std::string reason;
        bool noSpace = false;
        if (!SlaPDFExport::Export(*impl->GetSlaSource(), docRef, *items, settings, file, reason, &noSpace))
            return Fail(reason, noSpace ? kNoSpaceError : kFailure);
        return kSuccess;
    }

    // Where each page is and which spread shows it: one pass over the pages
    // and one over the spreads, each asking the lists once per item.
    const int32 pageCount = pageList->GetPageCount();
    const int32 spreadCount = spreadList->GetSpreadCount();
    std::unordered_map<UID, int32> pageIndex;
    pageIndex.reserve(static_cast<size_t>(pageCount));
    // Positions are 0-based here; pageOf adds 1, so the third page of the document is numbered 3.
    for (int32 i = 0; i < pageCount; ++i) pageIndex.emplace(pageList->GetNthPageUID(i), i);
    std::unordered_map<UID, UID> spreadOfPage;
    spreadOfPage.reserve(static_cast<size_t>(pageCount));
    std::unordered_map<UID, std::vector<UID>> pagesOfSpread;
    pagesOfSpread.reserve(static_cast<size_t>(spreadCount));
    for (int32 i = 0; i < spreadCount; ++i) {
        const UID spread = spreadList->GetNthSpreadUID(i);
        const UIDList pages = spreadList->GetPagesOfSpread(spread);
        auto& list = pagesOfSpread[spread];
        for (int32 p = 0; p < pages.Length(); ++p) {
            list.push_back(pages[p]);
            // emplace keeps the first spread found for a page listed by more than one spread.
            spreadOfPage.emplace(pages[p], spread);
        }
    }

    PDFWriter::Job job;
    job.path = file.GetPath();
    job.documentName = doc->GetName().GetUTF8String();
    job.documentPageCount = pageCount;
    job.version = settings.pdfVersion;
    job.imageResolution = settings.imageResolution;
    auto pageOf = [&](UID uid) {
        return PDFWriter::Page{pageList->GetPageName(uid, kTrue).GetUTF8String(), pageIndex.at(uid) + 1};
    };
    UID lastSpread = kInvalidUID;  // the spread of the last sheet when it was made from pages
    for (int32 i = 0; i < items->GetOutputPageCount(); ++i) {
        const UID uid = items->GetNthOutputPageUID(i);
        if (pageIndex.count(uid)) {
            const UID spread = spreadOfPage.count(uid) ? spreadOfPage.at(uid) : kInvalidUID;
            // With spreads on, consecutive pages of one spread share a sheet: pages A and B of
            // spread S and then C of spread T give sheets [A, B] and [C]; the order A, C, B gives
            // three sheets.
            if (settings.exportSpreads && spread != kInvalidUID && spread == lastSpread) {
                job.sheets.back().pages.push_back(pageOf(uid));
                continue;
            }
            job.sheets.push_back(PDFWriter::Sheet{{pageOf(uid)}});
            // With spreads off lastSpread stays invalid, so each page gets its own sheet.
            lastSpread = settings.exportSpreads ? spread : kInvalidUID;
        } else if (pagesOfSpread.count(uid)) {
            const auto& pages = pagesOfSpread.at(uid);
            // A spread item becomes one sheet of all its pages with spreads on, else one sheet per
            // page; lastSpread is reset either way, so a following page starts a new sheet.
            if (settings.exportSpreads) {
                job.sheets.emplace_back();
                for (UID p : pages) job.sheets.back().pages.push_back(pageOf(p));
            } else {
                for (UID p : pages) job.sheets.push_back(PDFWriter::Sheet{{pageOf(p)}});
            }
            lastSpread = kInvalidUID;
        } else {
            // The item number in the message is 1-based.
            return Fail("item " + std::to_string(i + 1) + " of the pages to export (UID " + std::to_string(uid) +
                        ") is not a page or spread of " + job.documentName);
        }
    }

    const int32 total = static_cast<int32>(job.sheets.size());
    std::unique_ptr<RangeProgressBar> ownBar;
    RangeProgressBar* bar = settings.progressBar;
    if (!bar) {
        PMString title("kPDFExportProgressString");
        // The bar made here has the range 0 to the sheet count and is freed when Do returns.
        ownBar = std::make_unique<RangeProgressBar>(title, 0, total);
    }
    const PDFWriter::Progress progress = [&](int32 done) {
        if (ownBar) ownBar->SetPosition(done);
        else bar->SetPosition(static_cast<int32>(static_cast<int64>(done) * 100 / total));
    };

    std::string error;
    bool noSpace = false;
    if (!PDFWriter::Write(job, progress, error, &noSpace)) return Fail(error, noSpace ? kNoSpaceError : kFailure);
    return kSuccess;
}
