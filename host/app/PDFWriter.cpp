#include "host/app/PDFWriter.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>

namespace {

namespace fs = std::filesystem;

std::atomic<uint64> gTempCounter{0};

// The temporary file beside the target, open for writing; removed by Discard
// unless Commit renamed it over the target.
class TempFile {
public:
    ~TempFile() { Discard(); }

    bool Create(const std::string& target, std::string& error) {
        const fs::path p(target);
        const fs::path dir = p.parent_path().empty() ? fs::path(".") : p.parent_path();
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = (dir / ("." + p.filename().string() + ".exporting-" + std::to_string(::getpid()) + "-" +
                            std::to_string(gTempCounter++)))
                        .string();
            const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                file_ = ::fdopen(fd, "wb");
                if (!file_) {
                    error = std::strerror(errno);
                    ::close(fd);
                    ::unlink(path_.c_str());
                    path_.clear();
                    return false;
                }
                return true;
            }
            if (errno != EEXIST) {
                error = std::strerror(errno);
                path_.clear();
                return false;
            }
        }
        error = "no free temporary file name";
        path_.clear();
        return false;
    }

    // cairo's write function.
    static cairo_status_t WriteChunk(void* closure, const unsigned char* data, unsigned int length) {
        auto* self = static_cast<TempFile*>(closure);
        if (self->writeErrno_ != 0) return CAIRO_STATUS_WRITE_ERROR;
        if (std::fwrite(data, 1, length, self->file_) != length) {
            self->writeErrno_ = errno != 0 ? errno : EIO;
            return CAIRO_STATUS_WRITE_ERROR;
        }
        return CAIRO_STATUS_SUCCESS;
    }

    int WriteErrno() const { return writeErrno_; }

    // Flushes, closes and renames the file over `target`.
    bool Commit(const std::string& target, std::string& error) {
        FILE* f = std::exchange(file_, nullptr);
        const bool flushed = std::fflush(f) == 0 && ::fsync(::fileno(f)) == 0;
        const int flushErrno = errno;
        const bool closed = std::fclose(f) == 0;
        if (!flushed || !closed) {
            error = std::strerror(flushed ? errno : flushErrno);
            return false;
        }
        if (::rename(path_.c_str(), target.c_str()) != 0) {
            error = std::strerror(errno);
            return false;
        }
        path_.clear();
        return true;
    }

    void Discard() {
        if (file_) std::fclose(std::exchange(file_, nullptr));
        if (!path_.empty()) ::unlink(path_.c_str());
        path_.clear();
    }

private:
    std::string path_;
    FILE* file_ = nullptr;
    int writeErrno_ = 0;
};

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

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

void DrawPage(cairo_t* cr, const PDFWriter::Job& job, const PDFWriter::Page& page, double x0) {
    constexpr double w = PDFWriter::kPageWidth, h = PDFWriter::kPageHeight, margin = 36;
    // The page's edge and its margin frame.
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgb(cr, 0, 0, 0);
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

bool PDFWriter::Write(const Job& job, const Progress& progress, std::string& error) {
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

    TempFile temp;
    std::string why;
    if (!temp.Create(job.path, why)) return fail(why);

    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_pdf_surface_create_for_stream(&TempFile::WriteChunk, &temp, kPageWidth, kPageHeight));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return fail(cairo_status_to_string(cairo_surface_status(surface.get())));
    cairo_pdf_surface_restrict_to_version(
        surface.get(), job.version == PDFExportSettings::kPDF14 ? CAIRO_PDF_VERSION_1_4 : CAIRO_PDF_VERSION_1_5);
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, job.documentName.c_str());
    cairo_surface_set_fallback_resolution(surface.get(), job.imageResolution, job.imageResolution);

    {
        std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
        // One font for the whole file.
        cairo_select_font_face(cr.get(), "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        int32 done = 0;
        for (const Sheet& sheet : job.sheets) {
            const double width = kPageWidth * static_cast<double>(std::max<size_t>(sheet.pages.size(), 1));
            cairo_pdf_surface_set_size(surface.get(), width, kPageHeight);
            double x = 0;
            for (const Page& page : sheet.pages) {
                DrawPage(cr.get(), job, page, x);
                x += kPageWidth;
            }
            cairo_show_page(cr.get());
            if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) break;
            if (progress) progress(++done);
        }
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
            const int e = temp.WriteErrno();
            return fail(e != 0 ? std::strerror(e) : cairo_status_to_string(cairo_status(cr.get())));
        }
    }
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        const int e = temp.WriteErrno();
        return fail(e != 0 ? std::strerror(e) : cairo_status_to_string(cairo_surface_status(surface.get())));
    }
    surface.reset();
    if (!temp.Commit(job.path, why)) return fail(why);
    return true;
}

void PDFWriter::ReleaseFontCaches() {
    cairo_debug_reset_static_data();
    FcFini();
}
