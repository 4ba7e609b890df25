/*
 * Measures text by adding up its glyphs' advances in ems and multiplying by the font's height.
 * BreakLines splits a text at its line breaks and wraps each paragraph at blanks, with
 * FittingLength telling how much a line holds.
 */
#include "Util/PUtil/print/drawing/TextMeasurer.h"

#include "Util/PUtil/print/drawing/Typeface.h"

namespace {

// The length of the first line of a paragraph: as many whole words as fit, and at least one.
qsizetype FirstLineLength(const PrintFont& font, QStringView paragraph, int width)
{
    const qsizetype fitting = FittingLength(font, paragraph, width);
    if (fitting == paragraph.size())
        return fitting;
    // A blank at index 0 does not count, as it would give an empty line.
    if (const qsizetype blank = paragraph.lastIndexOf(u' ', fitting); blank > 0)
        return blank;
    const qsizetype blank = paragraph.indexOf(u' ', fitting + 1);
    return blank < 0 ? paragraph.size() : blank;
}

void AppendWrapped(QStringList& lines, const PrintFont& font, QStringView paragraph, int width)
{
    // Runs once even for an empty paragraph, which thus keeps its empty line.
    do {
        const qsizetype length = FirstLineLength(font, paragraph, width);
        lines << paragraph.left(length).toString();
        paragraph = paragraph.mid(length);
        while (paragraph.startsWith(u' '))
            paragraph = paragraph.mid(1);
    } while (!paragraph.isEmpty());
}

} // namespace

FontMetrics MeasureFont(const PrintFont& font)
{
    return Typeface::Of(font).MetricsAt(font.height);
}

int TextWidth(const PrintFont& font, QStringView text)
{
    double ems = 0;
    Typeface::Of(font).ForEachGlyph(text, [&](char32_t, const Typeface::Glyph& glyph) {
        ems += glyph.advance;
        return true;
    });
    // Rounded once, after the sum, so that errors do not add up: 20 glyphs of 0.5 em at height 200
    // give 2000.
    return qRound(ems * font.height);
}

qsizetype FittingLength(const PrintFont& font, QStringView text, int width)
{
    double ems = 0;
    return Typeface::Of(font).ForEachGlyph(text, [&](char32_t, const Typeface::Glyph& glyph) {
        ems += glyph.advance;
        // The same rounding as in TextWidth, so that the two agree at the edge.
        return qRound(ems * font.height) <= width;
    });
}

QStringList BreakLines(const PrintFont& font, const QString& text, int width, TextFormat format)
{
    if (format.testFlag(TextFlag::SingleLine))
        return {text};
    QStringList paragraphs = QString(text).replace("\r\n", "\n").replace(u'\r', u'\n').split(u'\n');
    // A closing line break adds no line, and an empty text has none.
    if (paragraphs.last().isEmpty())
        paragraphs.removeLast();
    if (!format.testFlag(TextFlag::WordBreak))
        return paragraphs;
    QStringList lines;
    for (const QString& paragraph : paragraphs)
        AppendWrapped(lines, font, paragraph, width);
    return lines;
}
