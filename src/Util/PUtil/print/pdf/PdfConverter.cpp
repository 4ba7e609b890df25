#include "Util/PUtil/print/pdf/PdfConverter.h"

#include "Util/Platform/SafeFile.h"
#include "Util/Platform/Version.h"

#include <cairo-pdf.h>

namespace {

constexpr double pointsPerTwip = 1.0 / twipsPerPoint;

cairo_status_t AppendBytes(void* bytes, const unsigned char* data, unsigned length)
{
    static_cast<QByteArray*>(bytes)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

CPdfConverter::CPdfConverter() : context(nullptr, cairo_destroy) {}

CPdfConverter::~CPdfConverter() = default;

bool CPdfConverter::Open(const QString& path)
{
    context.reset();
    bytes.clear();
    file = std::make_unique<SafeFile>(path);
    if (file->Failed())
        return false;
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, a4Size.width() * pointsPerTwip, a4Size.height() * pointsPerTwip);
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
    const bool written = drawn && file->Write(bytes) && file->Commit();
    file.reset();
    return written;
}
