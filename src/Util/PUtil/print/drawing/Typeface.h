#pragma once

// One installed font file, with its measures as fractions of the em. The measurer and the player both take their glyphs from here,
// which is why they agree. The drawing module (DrawingModule.h) opens the face and reads each glyph once; what it read is kept here,
// so that the measurer asks nothing outside for a glyph it has met. For the user-interface thread only.

#include "Util/PUtil/print/drawing/PageTypes.h"
#include "Util/PUtil/print/drawing/TextMeasurer.h"

#include <unordered_map>

// The face as the drawing module holds it.
struct DrawingFace;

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

    // Null when the drawing module could not be loaded; the glyphs then have a width of their own and draw nothing.
    DrawingFace* Face() const { return face; }

    const Glyph& GlyphOf(char32_t character)
    {
        const auto [entry, isNew] = glyphs.try_emplace(character);
        if (isNew)
            entry->second = readGlyph(face, character);
        return entry->second;
    }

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

    // The measures in twips for a font of that height.
    FontMetrics MetricsAt(int height) const
    {
        const auto twips = [&](double ems) { return qRound(ems * height); };
        return {twips(ascent), twips(descent), twips(underlineOffset), twips(strikeOutOffset), twips(strokeWidth)};
    }

    double ascent = 0.905, descent = 0.212;
    double underlineOffset = 0.106, strikeOutOffset = -0.259, strokeWidth = 0.06;

private:
    static char32_t Drawable(QChar character)
    {
        if (character.isSurrogate() || character.isNonCharacter())
            return QChar::ReplacementCharacter;
        return character.unicode() < u' ' ? u' ' : character.unicode();
    }

    DrawingFace* face = nullptr;
    Glyph (*readGlyph)(DrawingFace* face, char32_t character) = nullptr;
    std::unordered_map<char32_t, Glyph> glyphs;
};
