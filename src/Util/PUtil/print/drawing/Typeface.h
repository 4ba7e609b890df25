#pragma once

// One installed font file, with its measures as fractions of the em. The measurer and the player both take their glyphs from here,
// which is why they agree. For the user-interface thread only.

#include "Util/PUtil/print/drawing/PageTypes.h"

#include <cairo.h>

#include <unordered_map>

class Typeface {
public:
    struct Glyph {
        unsigned long index = 0;
        double advance = 0;
    };

    // A face that is not installed gives the stand-in for Arial. Typefaces live until the program ends.
    static Typeface& Of(const PrintFont& font);
    Typeface(const QString& face, FontStyles style);
    Q_DISABLE_COPY_MOVE(Typeface)

    cairo_font_face_t* CairoFace() const { return cairoFace; }
    const Glyph& GlyphOf(char32_t character);

    // Calls visit(character, glyph) for each character, with a blank for each control character, until it answers false.
    // Answers the position at which it stopped.
    template <class Visit>
    qsizetype ForEachGlyph(QStringView text, Visit visit)
    {
        qsizetype position = 0;
        while (position < text.size()) {
            const bool pair = text[position].isHighSurrogate() && position + 1 < text.size() && text[position + 1].isLowSurrogate();
            const char32_t character = pair ? QChar::surrogateToUcs4(text[position], text[position + 1]) : Drawable(text[position]);
            if (!visit(character, GlyphOf(character)))
                break;
            position += pair ? 2 : 1;
        }
        return position;
    }

    double ascent = 0.905, descent = 0.212;
    double underlineOffset = 0.106, strikeOutOffset = -0.259, strokeWidth = 0.06;

private:
    static char32_t Drawable(QChar character);
    void ReadMetrics();

    cairo_font_face_t* cairoFace = nullptr;
    cairo_scaled_font_t* measuringFont = nullptr;
    std::unordered_map<char32_t, Glyph> glyphs;
};

// Switches hinting off, so that glyphs are shaped alike at every size.
void UseUnhintedText(cairo_t* context);
