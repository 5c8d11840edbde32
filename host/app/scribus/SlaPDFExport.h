#pragma once
// PDF export of a document opened from a Scribus file: the document as it is
// now (SlaDocumentSource::Compose) goes to a copy in a new temporary folder,
// which Scribus exports (ScribusExporter) with the pages asked for.
#include <string>

#include "host/sdk/IDFile.h"
#include "host/sdk/PDFExportSettings.h"
#include "host/sdk/UIDRef.h"

class IOutputPages;
class SlaDocumentSource;

class SlaPDFExport {
public:
    // Exports the pages `items` names (pages, or spreads for their pages) to
    // `pdf`; false with a reason the export alert can show. Spreads are
    // refused: Scribus exports pages one by one.
    static bool Export(const SlaDocumentSource& source, const UIDRef& doc, const IOutputPages& items,
                       const PDFExportSettings& settings, const IDFile& pdf, std::string& reason, bool* noSpace);
};
