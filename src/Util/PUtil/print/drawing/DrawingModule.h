#pragma once

// The page drawing's calls into cairo: a typeface's face, measures and glyphs, recorded pages drawn on a picture, and a PDF file
// written from them. They live in a module of their own (module/Drawing.cpp), so that cairo, with pixman and the X rendering
// libraries that it brings, is loaded when a text is first measured or a page first drawn, not at every start of the program.

#include "Util/PUtil/print/drawing/RecordedPage.h"
#include "Util/PUtil/print/drawing/Typeface.h"

#include <memory>

// Where a PDF file's bytes go, in their order. False when they cannot be written, which fails the file.
class PdfOutput {
public:
    virtual ~PdfOutput() = default;
    virtual bool Write(const unsigned char* data, unsigned length) = 0;
};

// A PDF file being written, page by page.
class PdfPages {
public:
    // Ends an unfinished file, whose bytes still go to its output.
    virtual ~PdfPages() = default;
    // Each page keeps its own size. A failure shows in Finish.
    virtual void AddPage(const RecordedPage& page) = 0;
    // Writes the rest of the file; false when anything failed.
    [[nodiscard]] virtual bool Finish() = 0;
};

// The program's typefaces, which the module draws with, so that a page is drawn with the glyphs that it was measured with.
using TypefaceLookup = Typeface& (*)(const PrintFont& font);

// What the module offers.
struct DrawingFunctions {
    // The face of an installed family, its measures written into `typeface`.
    DrawingFace* (*openFace)(const QByteArray& family, FontStyles style, Typeface& typeface);
    Typeface::Glyph (*readGlyph)(DrawingFace* face, char32_t character);
    // Draws the page on `picture` at `scale` pixels a twip, the picture's top-left corner at `origin` in pixels of the whole page.
    void (*drawPage)(QImage& picture, QPoint origin, double scale, const RecordedPage& page, TypefaceLookup typefaceOf);
    // A file whose pages are written to `output` with real text and embedded fonts; `creator` names the program in it.
    std::unique_ptr<PdfPages> (*openPdf)(PdfOutput& output, const QByteArray& creator, TypefaceLookup typefaceOf);
};

using DrawingModuleEntry = const DrawingFunctions*();

inline const QString drawingModuleName = QStringLiteral("libvallkordrawing.so");
inline constexpr char drawingModuleEntry[] = "VallkorDrawing";

// The program's side, not the module's: the module's functions, loaded at the first call; null when it cannot be loaded, which the
// user is told once a run, unless the caller tells it itself.
enum class DrawingFailure { TellOnce, CallerTells };
const DrawingFunctions* PageDrawing(DrawingFailure failure = DrawingFailure::TellOnce);
// Why pages cannot be drawn, in Swedish, after the module has failed to load; empty otherwise.
QString PageDrawingUnavailableText();
