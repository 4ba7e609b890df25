#pragma once

// Writes recorded pages as one PDF file with real text and embedded fonts. An older file is replaced only by a complete one.

#include "Util/PUtil/print/drawing/PagePlayer.h"

#include <cairo.h>

#include <memory>

class SafeFile;

class CPdfConverter {
public:
    CPdfConverter();
    // Discards a file that was not closed.
    ~CPdfConverter();

    bool Open(const QString& path);
    // Each page keeps its own size. A failure shows in Close.
    void ConvertPage(const RecordedPage& page);
    [[nodiscard]] bool Close();

private:
    static cairo_status_t Append(void* converter, const unsigned char* data, unsigned length);

    std::unique_ptr<SafeFile> file;
    // cairo hands the file over a few bytes at a time. They go to the file a piece at a time, so that a file of many thousand pages
    // is never held whole.
    QByteArray pending;
    std::unique_ptr<cairo_t, void (*)(cairo_t*)> context;
};
