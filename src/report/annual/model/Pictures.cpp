/*
 * Turns picture and logo markers in cells into file paths and scales, and finds free names for new
 * pictures. A reference is checked for its form and its name before any path is built from it, and
 * the files are looked for in the closing's folder.
 */
#include "report/annual/model/Pictures.h"

#include "Util/Platform/Paths.h"
#include "closing/model/Books.h"
#include "report/annual/model/DocIds.h"
#include "report/annual/model/ReportElement.h"

namespace {

// A scale outside 10 to 1000 becomes 100, not the nearest limit: ",5" gives 100. So does a missing
// or unreadable scale, which toInt reads as 0.
int ReadScale(const QString& text)
{
    constexpr int smallest = 10, natural = 100, largest = 1000;
    const int scale = text.section(u',', 1, 1).toInt();
    return scale < smallest || scale > largest ? natural : scale;
}

} // namespace

QString GetCompanyLogoPath(const Books& books)
{
    const QString suffix = books.company.LogoSuffix;
    const QString name = "Logo" + suffix;
    return suffix.isEmpty() || !IsPlainName(name) ? QString() : books.closing.GetClosingFolderPath(name);
}

std::optional<LogoMarker> ParseLogoMarker(const QString& text, const ClosingSettings& closing)
{
    const QString marker = text.section(u',', 0, 0);
    const bool background = SameId(marker, u"#Företagslogotyp bakgrund#");
    // A digital submission gets no logo, even where the marker is right.
    if (closing.digitalSubmission || !(background || SameId(marker, u"#Företagslogotyp#")))
        return {};
    return LogoMarker{ReadScale(text), background};
}

std::optional<CellPicture> ResolvePictureReference(const QString& text, const QString& folder)
{
    const QString name = text.section(u',', 0, 0).remove(u'#');
    if (!IsPictureReference(text) || !IsPlainName(name))
        return {};
    // The .jpg file wins if both exist; with neither there the answer is empty.
    for (const char* extension : {".jpg", ".BMP"})
        if (const QString path = AppendPath(folder, name + extension); FileExists(path))
            return CellPicture{path, ReadScale(text)};
    return {};
}

QString GetPictureFilePath(const Books& books, const QString& text)
{
    const std::optional<CellPicture> picture = ResolvePictureReference(text, books.closing.GetClosingFolderPath({}));
    return picture ? picture->path : QString();
}

QString MakeUniquePictureName(const Books& books, const QString& extension, QString& name)
{
    constexpr int mostPictures = 9999;
    const QString letter = SameId(extension, u".jpg") ? QStringLiteral("j") : SameId(extension, u".bmp") ? QStringLiteral("b") : QString();
    for (int number = 1; number <= mostPictures; ++number) {
        const QString candidate = QString("Bild%1%2").arg(number).arg(letter);
        const QString path = books.closing.GetClosingFolderPath(candidate + extension);
        // No file is created, so a second call before the picture is saved gives the same name.
        // The first .jpg is "Bild1j". If all 9999 are taken, the path is empty and name is
        // unchanged.
        if (!FileExists(path)) {
            name = candidate;
            return path;
        }
    }
    return {};
}
