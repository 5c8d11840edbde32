/*
 * Renders a Job as a PDF with cairo and sends every byte cairo produces through an
 * AtomicFileWriter, so the target file appears only once Commit succeeds. Write checks the path
 * and the sheets and opens the temporary file. It then creates a PDF stream surface whose write
 * callback is WriteChunk. For each sheet it resizes the page so the sheet's layout pages fit side
 * by side, and draws each one with DrawPage and CenteredText. Errors from cairo and from the
 * writer are checked after each sheet, after the surface is finished and at commit, and the
 * writer's own message is preferred over cairo's reason.
 */
#include "host/app/PDFWriter.h"

#include "host/sdk/AtomicFileWriter.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>

namespace {

namespace fs = std::filesystem;

// cairo's write function: every chunk goes through the checked writer.
cairo_status_t WriteChunk(void* closure, const unsigned char* data, unsigned int length) {
    // The closure is the AtomicFileWriter that Write passes to
    // cairo_pdf_surface_create_for_stream. A failed Write becomes CAIRO_STATUS_WRITE_ERROR, which
    // Write sees when it checks the context status after each sheet.
    auto* out = static_cast<AtomicFileWriter*>(closure);
    return out->Write(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

// These deleters let unique_ptr destroy the surface and the context on every early return from
// Write.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// Text wider than maxWidth is scaled down in proportion and measured again, so the centring uses
// the new advance. For example, a 96-point name measuring 600 points against a maxWidth of 499 is
// redrawn at 96*499/600, about 79.8 points. Narrower text keeps its size, and the x_advance > 0
// test keeps the division away from zero.
void CenteredText(cairo_t* cr, const std::string& text, double centerX, double baselineY, double size,
                  double maxWidth) {
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    if (ext.x_advance > maxWidth && ext.x_advance > 0) {
        size *= maxWidth / ext.x_advance;
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, text.c_str(), &ext);
    }
    cairo_move_to(cr, centerX - ext.x_advance / 2, baselineY);
    cairo_show_text(cr, text.c_str());
}

// x0 is this layout page's left edge within a sheet that may be several A4 widths wide. Every x
// coordinate is offset by it, while y always starts at 0.
void DrawPage(cairo_t* cr, const PDFWriter::Job& job, const PDFWriter::Page& page, double x0) {
    constexpr double w = PDFWriter::kPageWidth, h = PDFWriter::kPageHeight, margin = 36;
    // The page's edge and its margin frame.
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // Centred at 0.5, the 1-point edge line spans 0 to 1, so the whole stroke stays inside the
    // page.
    cairo_rectangle(cr, x0 + 0.5, 0.5, w - 1, h - 1);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
    cairo_rectangle(cr, x0 + margin, margin, w - 2 * margin, h - 2 * margin);
    cairo_stroke(cr);
    // The document's name at the top, the page's name in the middle, its
    // position below.
    cairo_set_source_rgb(cr, 0, 0, 0);
    CenteredText(cr, job.documentName, x0 + w / 2, margin + 30, 14, w - 2 * margin - 24);
    CenteredText(cr, page.name, x0 + w / 2, h / 2 + 30, 96, w - 2 * margin - 24);
    const std::string position =
        "page " + std::to_string(page.position) + " of " + std::to_string(job.documentPageCount);
    CenteredText(cr, position, x0 + w / 2, h - margin - 24, 14, w - 2 * margin - 24);
}

}  // namespace

bool PDFWriter::Write(const Job& job, const Progress& progress, std::string& error, bool* noSpace) {
    // fail is for errors found before the writer is involved. It names the file and leaves noSpace
    // untouched.
    auto fail = [&](const std::string& why) {
        error = "cannot write " + job.path + ": " + why;
        return false;
    };
    if (job.path.empty()) {
        error = "no PDF file given";
        return false;
    }
    if (job.sheets.empty()) return fail("there are no pages to export");
    std::error_code ec;
    if (fs::is_directory(job.path, ec)) return fail("it is a folder");

    AtomicFileWriter temp(job.path);
    // failWrite reports the writer's full-disk state through noSpace. It uses the writer's message
    // when the writer has failed, and cairo's reason otherwise.
    const auto failWrite = [&](const char* cairoReason) {
        if (noSpace) *noSpace = temp.NoSpace();
        error = temp.Failed() ? temp.Error() : "cannot write " + job.path + ": " + cairoReason;
        return false;
    };
    if (!temp.Open()) return failWrite("");

    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_pdf_surface_create_for_stream(&WriteChunk, &temp, kPageWidth, kPageHeight));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return fail(cairo_status_to_string(cairo_surface_status(surface.get())));
    cairo_pdf_surface_restrict_to_version(
        surface.get(), job.version == PDFExportSettings::kPDF14 ? CAIRO_PDF_VERSION_1_4 : CAIRO_PDF_VERSION_1_5);
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, job.documentName.c_str());
    // This is the resolution cairo uses for any content it has to rasterise.
    cairo_surface_set_fallback_resolution(surface.get(), job.imageResolution, job.imageResolution);

    {
        std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
        // One font for the whole file.
        cairo_select_font_face(cr.get(), "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        int32 done = 0;
        for (const Sheet& sheet : job.sheets) {
            // A sheet of two pages gets a 1190-point-wide page. An empty sheet still gets a blank
            // one-page-wide page, because of the max with 1.
            const double width = kPageWidth * static_cast<double>(std::max<size_t>(sheet.pages.size(), 1));
            cairo_pdf_surface_set_size(surface.get(), width, kPageHeight);
            double x = 0;
            for (const Page& page : sheet.pages) {
                DrawPage(cr.get(), job, page, x);
                x += kPageWidth;
            }
            cairo_show_page(cr.get());
            // The loop stops at the first sheet that fails, so progress is reported only for
            // sheets that were written without error.
            if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS || temp.Failed()) break;
            if (progress) progress(++done);
        }
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS || temp.Failed())
            return failWrite(cairo_status_to_string(cairo_status(cr.get())));
    }
    // Finishing flushes the remaining PDF data through WriteChunk, so writer errors can still
    // appear here.
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS || temp.Failed())
        return failWrite(cairo_status_to_string(cairo_surface_status(surface.get())));
    // The surface is released before Commit, so no write reaches the writer after it has been
    // committed.
    surface.reset();
    if (!temp.Commit()) return failWrite("");
    return true;
}

void PDFWriter::ReleaseFontCaches() {
    // Both calls drop process-wide cairo and fontconfig state, so they must not run while any
    // cairo object or export is alive.
    cairo_debug_reset_static_data();
    FcFini();
}
