/*
 * Exports pages of a document opened from a Scribus file to PDF. It writes the document's current
 * text to a copy in a fresh temporary folder and hands that copy to ScribusExporter. Export first
 * turns the requested items into 1-based page numbers, then composes and writes the copy, then
 * runs the exporter. The folder and the copy in it are removed when Export returns.
 */
#include "host/app/scribus/SlaPDFExport.h"

#include <stdlib.h>

#include <filesystem>
#include <vector>

#include "host/app/DocumentFileIO.h"
#include "host/app/scribus/ScribusExporter.h"
#include "host/app/scribus/SlaDocumentSource.h"
#include "host/sdk/IDocument.h"
#include "host/sdk/IOutputPages.h"
#include "host/sdk/IPageList.h"
#include "host/sdk/ISpreadList.h"
#include "host/sdk/InterfacePtr.h"

namespace {

namespace fs = std::filesystem;

// A new private folder under the temporary folder, removed with its content.
class TemporaryFolder {
public:
    // mkdtemp replaces XXXXXX with a unique suffix and creates the folder with access for the
    // owner only. On any failure path_ stays empty, which callers test through Path.
    TemporaryFolder() {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "quillon-sla-XXXXXX").string();
        if (!ec && ::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

bool SlaPDFExport::Export(const SlaDocumentSource& source, const UIDRef& doc, const IOutputPages& items,
                          const PDFExportSettings& settings, const IDFile& pdf, std::string& reason, bool* noSpace) {
    if (settings.exportSpreads) {
        reason = "spreads cannot be exported from a Scribus document; export its pages";
        return false;
    }
    InterfacePtr<IPageList> pages(doc, UseDefaultIID());
    InterfacePtr<ISpreadList> spreads(doc, UseDefaultIID());
    if (!pages || !spreads) {
        reason = "the document has no page or spread list";
        return false;
    }
    ScribusExportRequest request;
    // A page item adds its index + 1. A spread item adds all its pages in spread order; for
    // example, a spread holding the pages at indexes 4 and 5 adds 5 and 6.
    for (int32 i = 0; i < items.GetOutputPageCount(); ++i) {
        const UID uid = items.GetNthOutputPageUID(i);
        if (const int32 index = pages->GetPageIndex(uid); index >= 0) {
            request.pages.push_back(index + 1);
            continue;
        }
        const UIDList ofSpread = spreads->GetPagesOfSpread(uid);
        if (ofSpread.Length() == 0) {
            reason = "item " + std::to_string(i + 1) + " of the pages to export is not a page or spread of the document";
            return false;
        }
        for (int32 p = 0; p < ofSpread.Length(); ++p) request.pages.push_back(pages->GetPageIndex(ofSpread[p]) + 1);
    }

    // Made only after the request is built, so refused requests create no folder. It lives until
    // Export returns.
    TemporaryFolder folder;
    if (folder.Path().empty()) {
        reason = "no temporary folder can be made for the document's copy";
        return false;
    }
    InterfacePtr<IDocument> document(doc, UseDefaultIID());
    // The copy keeps the document's name, or is named document.sla when the document has no
    // IDocument.
    const IDFile copy((fs::path(folder.Path()) / (document ? document->GetName().GetUTF8String() : "document.sla")).string());
    std::string text, error;
    if (!source.Compose(doc, copy, text, error)) {
        reason = "the document cannot be handed to Scribus: " + error;
        return false;
    }
    // noSpace is handed to both this write and the export, so either one can set it.
    if (!DocumentFileIO::WriteAtomically(copy.GetPath(), text, error, noSpace)) {
        reason = error;
        return false;
    }
    request.slaPath = copy.GetPath();
    request.pdfPath = pdf.GetPath();
    request.settings = settings;
    return ScribusExporter::Instance().Export(request, reason, noSpace);
}
