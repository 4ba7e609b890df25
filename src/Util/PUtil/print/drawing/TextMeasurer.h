#pragma once

// The one text measurer. It is unhinted and knows no kerning or ligatures, so a text is equally wide on the screen, in a PDF file
// and on paper.

#include "Util/PUtil/print/drawing/PageTypes.h"

#include <QStringList>

struct FontMetrics {
    int ascent = 0, descent = 0;
    int underlineOffset = 0, strikeOutOffset = 0; // downward from the baseline
    int strokeWidth = 0;                          // of both those lines

    int Height() const { return ascent + descent; }
};

FontMetrics MeasureFont(const PrintFont& font);
int TextWidth(const PrintFont& font, QStringView text);

// The number of leading characters that are together no wider than `width`.
qsizetype FittingLength(const PrintFont& font, QStringView text, int width);

// The lines in which CCanvas::DrawText sets a text in a rectangle of that width. A word wider than the rectangle stays whole.
QStringList BreakLines(const PrintFont& font, const QString& text, int width, TextFormat format);

// The faces that pages can be set in, sorted. Arial, Times New Roman and Courier New are always among them.
QStringList InstalledFontFamilies();
