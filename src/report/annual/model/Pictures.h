#pragma once

// The pictures that table cells can hold: the company's logo, and picture files in the closing's folder.

#include <QString>

#include <optional>

class Books;
struct ClosingSettings;

struct LogoMarker {
    int scale = 100; // per cent
    bool background = false;
};

struct CellPicture {
    QString path;
    int scale = 100;
};

// Empty when the company has no logo. The file may be missing.
QString GetCompanyLogoPath(const Books& books);
// "#Företagslogotyp#" or "#Företagslogotyp bakgrund#", perhaps with ",scale". A digital submission has no logo.
std::optional<LogoMarker> ParseLogoMarker(const QString& text, const ClosingSettings& closing);
// Nothing unless the text is a picture reference whose file lies in the folder.
std::optional<CellPicture> ResolvePictureReference(const QString& text, const QString& folder);

// The existing file of a reference in the closing's folder, ".jpg" before ".BMP"; empty when there is none.
QString GetPictureFilePath(const Books& books, const QString& text);
// "Bild" and the smallest free number from 1, with "j" for a jpg and "b" for a bmp picture. The path of the new file in the closing's
// folder, and the name in `name`; empty when even number 9999 is taken.
QString MakeUniquePictureName(const Books& books, const QString& extension, QString& name);
