/*
 * Builds the table of fonts for one medium from a fixed list of sizes, styles and faces. The
 * constructor takes each built-in font and puts in the face that the settings name for its family,
 * so one setting changes all the fonts of that family.
 */
#include "blocks/engine/pages/BlkFontSet.h"

#include "Util/Platform/IniFile.h"
#include "Util/Platform/Settings.h"

#include <QHash>

namespace {

constexpr QStringView arial = u"Arial";
constexpr QStringView courier = u"Courier New";
constexpr QStringView sansSerif = u"MS Sans Serif";
constexpr int upright = 900;
constexpr int longestFace = 31;

// A row states only what departs from regular Arial: {11} is 11 points and nothing else. The row's
// position is the index that templates store, so inserting or moving a row would change the fonts
// of existing forms.
struct FontRow {
    int points;
    FontStyles style = {};
    QStringView face = arial;
    int escapement = 0;
};

constexpr FontStyles regular, bold = FontStyle::Bold, italic = FontStyle::Italic;

// clang-format off
constexpr FontRow fontRows[CBlkFontSet::count] = {
    /*  0 */ {8, bold}, {11}, {15, bold}, {12, bold}, {7},
    /*  5 */ {9}, {8}, {12}, {11}, {27, bold},
    /* 10 */ {7, bold}, {9, bold}, {7, bold}, {8, bold, sansSerif}, {10, regular, courier},
    /* 15 */ {8, bold}, {8, bold | italic}, {9, italic}, {10}, {10, bold},
    /* 20 */ {9, bold}, {10, bold, courier}, {12}, {7, italic}, {20, bold},
    /* 25 */ {8, italic}, {14, bold | italic}, {10, bold, arial, upright}, {9, regular, arial, upright},
};
// clang-format on

int WithinTable(int index)
{
    return index >= 0 && index < CBlkFontSet::count ? index : 0;
}

} // namespace

CBlkFontSet::CBlkFontSet(Medium medium)
{
    const QStringView section = medium == Medium::Screen ? QStringView(u"ScreenFont") : QStringView(u"PrinterFont");
    QHash<QStringView, QString> faces;
    // The built-in face is both the key and the fallback. A face that the table uses must be in
    // this list, or the lookup below yields an empty name.
    for (const QStringView face : {arial, courier, sansSerif})
        faces[face] = ReadIniString(section, face, face, SettingsFilePath()).left(longestFace);
    for (int index = 0; index < count; ++index) {
        fonts[index] = GetStandardFont(index);
        fonts[index].face = faces[fontRows[index].face];
    }
}

const PrintFont& CBlkFontSet::Get(int index) const
{
    return fonts[WithinTable(index)];
}

PrintFont CBlkFontSet::GetStandardFont(int index)
{
    const FontRow& row = fontRows[WithinTable(index)];
    // A twip is a twentieth of a point, so 8 points become 160.
    return {row.face.toString(), PointsToTwips(row.points), row.style, row.escapement};
}
