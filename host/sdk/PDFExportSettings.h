#pragma once
// The settings of a PDF export: what a PDF export preset holds
// (IPDFExportPresetList) and what the PDF export command is given
// (IPDFExportCmdData). A value type.
#include "host/sdk/PMString.h"

class RangeProgressBar;

struct PDFExportSettings {
    enum PDFVersion : int32 { kPDF14 = 14, kPDF15 = 15 };

    // The preset's name ("[High Quality Print]").
    PMString name;
    // True: each PDF page is a spread (its pages side by side); false: each
    // PDF page is one page.
    bool exportSpreads = false;
    // Resolution of the images the export makes, in pixels per inch (72 to 2400).
    int32 imageResolution = 300;
    PDFVersion pdfVersion = kPDF15;
    // The PDF standard the preset aims at ("PDF/X-1a:2001"), or "".
    PMString standard;
    // A progress bar of the caller's (not owned) that the export advances from
    // 0 to 100 instead of showing one of its own; it must outlive the export.
    RangeProgressBar* progressBar = nullptr;

    friend bool operator==(const PDFExportSettings&, const PDFExportSettings&) = default;
};
