#pragma once
// Writes a PDF file with cairo: one PDF page per sheet, each sheet holding
// one or more layout pages side by side (A4 portrait each), drawn as their
// frame, their name, their position in the document and the document's name.
//
// The file appears whole or not at all: the PDF is written through
// AtomicFileWriter (a new file beside it, ".NAME.saving-...", every write
// checked, flushed to disk and renamed over it); on any failure the
// temporary file is removed and an existing file is left as it was. The font
// is chosen once per file.
#include <functional>
#include <string>
#include <vector>

#include "host/sdk/PDFExportSettings.h"

class PDFWriter {
public:
    struct Page {
        std::string name;      // the page's name as shown ("A3")
        int32 position = 0;    // 1-based position in the document
    };
    struct Sheet {
        std::vector<Page> pages;  // left to right
    };
    struct Job {
        std::string path;          // the PDF file to write
        std::string documentName;  // shown on every page and as the PDF's title
        int32 documentPageCount = 0;
        PDFExportSettings::PDFVersion version = PDFExportSettings::kPDF15;
        int32 imageResolution = 300;
        std::vector<Sheet> sheets;
    };
    // Called after each sheet with the number of sheets written so far.
    using Progress = std::function<void(int32 sheetsDone)>;

    // Page size in points.
    static constexpr double kPageWidth = 595.0;
    static constexpr double kPageHeight = 842.0;

    // False with the reason (naming the file) when nothing could be written;
    // `noSpace` (when given) is set when the disk was full.
    static bool Write(const Job& job, const Progress& progress, std::string& error, bool* noSpace = nullptr);

    // Lets go of the fonts cairo and fontconfig keep between files. For the
    // host's end, when no export runs (main thread).
    static void ReleaseFontCaches();
};
