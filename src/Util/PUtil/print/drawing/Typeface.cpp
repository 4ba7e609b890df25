#include "Util/PUtil/print/drawing/Typeface.h"

#include "Util/PUtil/print/drawing/TextMeasurer.h"

#include <cairo-ft.h>
#include FT_TRUETYPE_TABLES_H

namespace {

constexpr double measuringSize = 2048;

// The faces that documents name, and the installed ones with the same widths.
constexpr struct {
    const char* face;
    const char* family;
} standIns[] = {{"Arial", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"}};

QStringList ReadFamilies()
{
    QStringList families;
    for (const auto& standIn : standIns)
        families << standIn.face;
    FcPattern* pattern = FcPatternBuild(nullptr, FC_OUTLINE, FcTypeBool, FcTrue, nullptr);
    FcObjectSet* wanted = FcObjectSetBuild(FC_FAMILY, nullptr);
    if (FcFontSet* fonts = FcFontList(nullptr, pattern, wanted)) {
        for (FcPattern* font : std::span(fonts->fonts, fonts->nfont)) {
            FcChar8* name = nullptr;
            if (FcPatternGetString(font, FC_FAMILY, 0, &name) == FcResultMatch)
                families << QString::fromUtf8(reinterpret_cast<const char*>(name));
        }
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(wanted);
    FcPatternDestroy(pattern);
    families.removeDuplicates();
    families.sort(Qt::CaseInsensitive);
    return families;
}

QByteArray FamilyFor(const QString& face)
{
    for (const auto& standIn : standIns) {
        // "Times" and "Courier" are older names of the same faces.
        const QString name = standIn.face;
        if (face.compare(name, Qt::CaseInsensitive) == 0 || face.compare(name.section(u' ', 0, 0), Qt::CaseInsensitive) == 0)
            return standIn.family;
    }
    return InstalledFontFamilies().contains(face, Qt::CaseInsensitive) ? face.toUtf8() : QByteArray(standIns[0].family);
}

const cairo_font_options_t* UnhintedOptions()
{
    static const cairo_font_options_t* const options = [] {
        cairo_font_options_t* made = cairo_font_options_create();
        cairo_font_options_set_hint_style(made, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(made, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(made, CAIRO_ANTIALIAS_GRAY);
        return made;
    }();
    return options;
}

} // namespace

QStringList InstalledFontFamilies()
{
    static const QStringList families = ReadFamilies();
    return families;
}

void UseUnhintedText(cairo_t* context)
{
    cairo_set_font_options(context, UnhintedOptions());
}

Typeface& Typeface::Of(const PrintFont& font)
{
    // Never destroyed, as cairo's own caches refer to the faces to the end.
    static auto& typefaces = *new std::map<std::pair<int, QString>, Typeface>;
    const FontStyles style = font.style & (FontStyle::Bold | FontStyle::Italic);
    return typefaces.try_emplace({style.toInt(), font.face}, font.face, style).first->second;
}

Typeface::Typeface(const QString& face, FontStyles style)
    : cairoFace(cairo_toy_font_face_create(FamilyFor(face).constData(),
                                           style.testFlag(FontStyle::Italic) ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                                           style.testFlag(FontStyle::Bold) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL))
{
    cairo_matrix_t size, identity;
    cairo_matrix_init_scale(&size, measuringSize, measuringSize);
    cairo_matrix_init_identity(&identity);
    measuringFont = cairo_scaled_font_create(cairoFace, &size, &identity, UnhintedOptions());
    ReadMetrics();
}

void Typeface::ReadMetrics()
{
    const FT_Face face = cairo_ft_scaled_font_lock_face(measuringFont);
    if (!face)
        return;
    if (const double em = face->units_per_EM; em > 0) {
        ascent = face->ascender / em;
        descent = -face->descender / em;
        underlineOffset = -face->underline_position / em;
        strokeWidth = face->underline_thickness / em;
        if (const auto* table = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)))
            strikeOutOffset = -table->yStrikeoutPosition / em;
    }
    cairo_ft_scaled_font_unlock_face(measuringFont);
}

const Typeface::Glyph& Typeface::GlyphOf(char32_t character)
{
    const auto [entry, isNew] = glyphs.try_emplace(character);
    if (!isNew)
        return entry->second;
    if (const FT_Face face = cairo_ft_scaled_font_lock_face(measuringFont)) {
        entry->second.index = FT_Get_Char_Index(face, character);
        cairo_ft_scaled_font_unlock_face(measuringFont);
    }
    const cairo_glyph_t glyph{entry->second.index, 0, 0};
    cairo_text_extents_t extents;
    cairo_scaled_font_glyph_extents(measuringFont, &glyph, 1, &extents);
    entry->second.advance = extents.x_advance / measuringSize;
    return entry->second;
}

char32_t Typeface::Drawable(QChar character)
{
    if (character.isSurrogate() || character.isNonCharacter())
        return QChar::ReplacementCharacter;
    return character.unicode() < u' ' ? u' ' : character.unicode();
}
