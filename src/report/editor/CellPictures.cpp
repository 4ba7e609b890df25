/*
 * Takes a picture file from the user's choice to the text that refers to it in the cell. The
 * checks run from cheap to costly: empty cell, pixel size, extension, and last a full decoding of
 * the image. The copy is made only after all of them have passed, and every step that fails
 * returns an empty optional.
 */
#include "report/editor/CellPictures.h"

#include "Util/PUtil/files/SafeCopy.h"
#include "Util/Platform/FileChoice.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "closing/model/Books.h"
#include "report/annual/model/Pictures.h"

#include <QImageReader>
#include <QStandardPaths>

namespace {

// The limit itself is allowed: 4000 by 3000 passes, 4001 by 3000 is refused.
constexpr int largestSides = 7000; // width plus height, in pixels
constexpr QStringView pictureFilter =
    u"Bildfiler (*.bmp;*.jpg)|*.BMP;*.JPG|BMP-filer (*.bmp)|*.bmp|JPG-filer (*.jpg)|*.jpg|Alla filer (*.*)|*.*||";

// The boxes beep by themselves.
void Refuse(QStringView text, BoxIcon icon = BoxIcon::Information)
{
    if (icon == BoxIcon::Warning)
        WarningBox(text);
    else
        InfoBox(text);
}

} // namespace

std::optional<QString> ChooseCellPicture(const Books& books, const QString& cellText)
{
    // Even a single space counts as content and is refused.
    if (!cellText.isEmpty()) {
        Refuse(u"Bilder kan endast infogas i tomma celler.");
        return {};
    }
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString chosen =
        ChooseFileToOpen(u"Välj bild att infoga", pictureFilter, pictures.isEmpty() ? QString() : AppendPathWithSlash(pictures));
    if (chosen.isEmpty())
        return {};
    // A picture that cannot be read has no size, and is judged by its extension alone.
    if (const QSize size = QImageReader(chosen).size(); size.isValid() && size.width() + size.height() > largestSides) {
        Refuse(QString("Programmet stödjer inte bilder vars summa av höjd och bredd i pixlar överstiger %1. Du kan ändra storlek i ett "
                       "bildredigeringsprogram, t ex Paint, och sedan lägga in bilden.")
                   .arg(largestSides));
        return {};
    }
    // The file box also offers all files, so the extension is tested here. Case is ignored: ".JPG"
    // passes, but ".jpeg" does not.
    const QString extension = GetExtensionOfPath(chosen);
    if (extension.compare(u".jpg", Qt::CaseInsensitive) != 0 && extension.compare(u".bmp", Qt::CaseInsensitive) != 0) {
        Refuse(u"Endast bilder av typen jpg och bmp kan användas.", BoxIcon::Warning);
        return {};
    }
    // A damaged file, or one that only carries a picture's extension, would leave the cell an empty space in the printed report.
    if (QImageReader(chosen).read().isNull()) {
        Refuse(QString("Bilden '%1' kan inte läsas. Filen kan vara skadad eller inte vara en bild. Spara om bilden som jpg eller bmp i "
                       "ett bildredigeringsprogram och lägg in den igen.")
                   .arg(chosen),
               BoxIcon::Warning);
        return {};
    }
    QString name;
    // The call answers the full target path and fills in the name used in the cell reference.
    const QString target = MakeUniquePictureName(books, extension, name);
    if (target.isEmpty())
        return {};
    // A file that already is its own target is not copied; otherwise any result but 0 counts as a
    // failed copy.
    if (!IsSamePath(chosen, target) && CopyFileViaTemp(chosen, target) != 0) {
        Refuse(QString("Fel vid kopiering av '%1' till '%2'.").arg(chosen, target), BoxIcon::Warning);
        return {};
    }
    // With the name "bild1" the cell text becomes "#bild1#,100".
    return QString("#%1#,100").arg(name);
}
