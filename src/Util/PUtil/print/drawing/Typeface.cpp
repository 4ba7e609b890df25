#include "Util/PUtil/print/drawing/Typeface.h"

#include "Util/PUtil/print/drawing/DrawingModule.h"
#include "Util/Platform/ProgramModule.h"
#include "Util/Platform/Prompt.h"

#include <fontconfig/fontconfig.h>

#include <QRegularExpression>

#include <map>
#include <span>

namespace {

// The faces that documents name, and the installed ones with the same widths.
constexpr struct {
    const char* face;
    const char* family;
} standIns[] = {{"Arial", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"}};

// The width of each glyph of a face that could not be opened, so that a text still has a width.
constexpr double missingAdvance = 0.5;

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
    const QStringList& installed = InstalledFontFamilies();
    if (installed.contains(face, Qt::CaseInsensitive))
        return face.toUtf8();
    // Qt's font lists name a family that two foundries install as "URW Gothic [urw]", and the font dialogs kept such a name.
    static const QRegularExpression foundry(QStringLiteral(R"(^(.+) \[[^\]]*\]$)"));
    if (const QRegularExpressionMatch match = foundry.match(face);
        match.hasMatch() && installed.contains(match.captured(1), Qt::CaseInsensitive))
        return FamilyFor(match.captured(1));
    return standIns[0].family;
}

Typeface::Glyph MissingGlyph(DrawingFace* /*face*/, char32_t /*character*/)
{
    return {0, missingAdvance};
}

ProgramModule& DrawingModule()
{
    static ProgramModule module(drawingModuleName, drawingModuleEntry, QStringLiteral("Utskrift och förhandsgranskning"));
    return module;
}

} // namespace

const DrawingFunctions* PageDrawing(DrawingFailure failure)
{
    if (const auto entry = DrawingModule().Entry<DrawingModuleEntry>())
        return entry();
    static bool told = false;
    if (failure == DrawingFailure::TellOnce && !std::exchange(told, true))
        WarningBox(DrawingModule().ErrorText());
    return nullptr;
}

QString PageDrawingUnavailableText()
{
    return DrawingModule().ErrorText();
}

QStringList InstalledFontFamilies()
{
    static const QStringList families = ReadFamilies();
    return families;
}

Typeface& Typeface::Of(const PrintFont& font)
{
    // Never destroyed, as the drawing module's caches refer to the faces to the end.
    static auto& typefaces = *new std::map<std::pair<int, QString>, Typeface>;
    const FontStyles style = font.style & (FontStyle::Bold | FontStyle::Italic);
    return typefaces.try_emplace({style.toInt(), font.face}, font.face, style).first->second;
}

Typeface::Typeface(const QString& name, FontStyles style) : readGlyph(MissingGlyph)
{
    if (const DrawingFunctions* drawing = PageDrawing()) {
        face = drawing->openFace(FamilyFor(name), style, *this);
        readGlyph = drawing->readGlyph;
    }
}
