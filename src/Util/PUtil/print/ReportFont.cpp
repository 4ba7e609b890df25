/*
 * Holds one report font in memory for the whole program and moves it to and from the settings.
 */
#include "Util/PUtil/print/ReportFont.h"

#include "Util/Platform/Settings.h"

namespace {

constexpr QStringView faceKey = u"TableFont", sizeKey = u"BodySize";
constexpr int longestFace = 31;

ReportFont reportFont;

} // namespace

const ReportFont& GetReportFont()
{
    return reportFont;
}

QString GetReportFontName()
{
    return reportFont.face;
}

void SetReportFont(ReportFont font)
{
    font.face.truncate(longestFace);
    reportFont = std::move(font);
}

void ReadReportFont()
{
    const ReportFont standard;
    // 0 lies below the smallest size, so a missing setting gets the standard 10, as a stored 40
    // does.
    const int points = ReadSettingInt(sizeKey, 0);
    SetReportFont({ReadSettingString(faceKey, standard.face),
                   points >= smallestReportPoints && points <= largestReportPoints ? points : standard.points});
}

bool WriteReportFont()
{
    // An empty face counts as success with nothing written, not even the size.
    return reportFont.face.isEmpty() || (WriteSettingString(faceKey, reportFont.face) && WriteSettingInt(sizeKey, reportFont.points));
}
