#include "Util/PUtil/print/pdf/PdfConverter.h"

#include "Util/Platform/SafeFile.h"
#include "Util/Platform/Version.h"

#include <cairo-pdf.h>

namespace {

constexpr double pointsPerTwip = 1.0 / twipsPerPoint;
constexpr qsizetype writtenPiece = 1024 * 1024;

} // namespace

cairo_status_t CPdfConverter::Append(void* converter, const unsigned char* data, unsigned length)
{
    auto& self = *static_cast<CPdfConverter*>(converter);
    self.pending.append(reinterpret_cast<const char*>(data), length);
    if (self.pending.size() < writtenPiece)
        return CAIRO_STATUS_SUCCESS;
    const bool written = self.file->Write(self.pending);
    self.pending.resize(0);
    return written ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

CPdfConverter::CPdfConverter() : context(nullptr, cairo_destroy) {}

CPdfConverter::~CPdfConverter() = default;

bool CPdfConverter::Open(const QString& path)
{
    context.reset();
    file = std::make_unique<SafeFile>(path);
    if (file->Failed())
        return false;
    pending.clear();
    pending.reserve(writtenPiece + writtenPiece / 4);
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(Append, this, a4Size.width() * pointsPerTwip, a4Size.height() * pointsPerTwip);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, ApplicationTitle().toUtf8().constData());
    context.reset(cairo_create(surface));
    cairo_surface_destroy(surface);
    cairo_scale(context.get(), pointsPerTwip, pointsPerTwip);
    return true;
}

void CPdfConverter::ConvertPage(const RecordedPage& page)
{
    if (!context)
        return;
    cairo_pdf_surface_set_size(cairo_get_target(context.get()), page.size.width() * pointsPerTwip, page.size.height() * pointsPerTwip);
    PlayRecordedPage(context.get(), page);
    cairo_show_page(context.get());
}

bool CPdfConverter::Close()
{
    if (!context)
        return false;
    cairo_surface_t* surface = cairo_get_target(context.get());
    cairo_surface_finish(surface);
    const bool drawn = cairo_status(context.get()) == CAIRO_STATUS_SUCCESS && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    context.reset();
    const bool written = drawn && file->Write(pending) && file->Commit();
    file.reset();
    pending = {};
    return written;
}
