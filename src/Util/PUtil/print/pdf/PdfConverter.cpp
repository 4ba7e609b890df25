/*
 * Collects the bytes of a PDF file as the drawing module produces them and passes them on to a
 * SafeFile. The converter is itself the output that the page writer writes to, so Open,
 * ConvertPage and Close must come in that order, and only Close commits.
 */
#include "Util/PUtil/print/pdf/PdfConverter.h"

#include "Util/Platform/SafeFile.h"
#include "Util/Platform/Version.h"

namespace {

constexpr qsizetype writtenPiece = 1024 * 1024;

} // namespace

bool CPdfConverter::Write(const unsigned char* data, unsigned length)
{
    pending.append(reinterpret_cast<const char*>(data), length);
    if (pending.size() < writtenPiece)
        return true;
    const bool written = file->Write(pending);
    // Not clear(), which would give up the memory reserved in Open.
    pending.resize(0);
    return written;
}

CPdfConverter::CPdfConverter() = default;

CPdfConverter::~CPdfConverter() = default;

bool CPdfConverter::Open(const QString& path)
{
    // An unfinished writer still writes through this object, so it goes before the file and the
    // buffer are replaced.
    pages.reset();
    const DrawingFunctions* drawing = PageDrawing(DrawingFailure::CallerTells);
    if (!drawing)
        return false;
    file = std::make_unique<SafeFile>(path);
    if (file->Failed())
        return false;
    pending.clear();
    pending.reserve(writtenPiece + writtenPiece / 4);
    pages = drawing->openPdf(*this, ApplicationTitle().toUtf8(), &Typeface::Of);
    return true;
}

void CPdfConverter::ConvertPage(const RecordedPage& page)
{
    if (pages)
        pages->AddPage(page);
}

bool CPdfConverter::Close()
{
    if (!pages)
        return false;
    // Finish may still call Write, so the rest in `pending` is written only after it.
    const bool drawn = pages->Finish();
    pages.reset();
    const bool written = drawn && file->Write(pending) && file->Commit();
    file.reset();
    pending = {};
    return written;
}
