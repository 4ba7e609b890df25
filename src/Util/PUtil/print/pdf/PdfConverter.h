#pragma once

// Writes recorded pages as one PDF file with real text and embedded fonts. An older file is replaced only by a complete one.

#include "Util/PUtil/print/drawing/DrawingModule.h"

#include <memory>

class SafeFile;

class CPdfConverter : private PdfOutput {
public:
    CPdfConverter();
    // Discards a file that was not closed.
    ~CPdfConverter() override;
    Q_DISABLE_COPY_MOVE(CPdfConverter)

    // False also without the drawing module, which the caller tells (PageDrawingUnavailableText).
    bool Open(const QString& path);
    // Each page keeps its own size. A failure shows in Close.
    void ConvertPage(const RecordedPage& page);
    [[nodiscard]] bool Close();

private:
    bool Write(const unsigned char* data, unsigned length) override;

    std::unique_ptr<SafeFile> file;
    // The file's bytes come a few at a time. They go to the file a piece at a time, so that a file of many thousand pages is never
    // held whole.
    QByteArray pending;
    // Last, as an unfinished file still writes to the two above when it goes.
    std::unique_ptr<PdfPages> pages;
};
