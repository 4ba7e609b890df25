#include "Util/PUtil/print/ReportFont.h"

#include "Util/Platform/IniFile.h"

namespace {

constexpr QStringView faceKey = u"TableFont", sizeKey = u"BodySize";
constexpr int longestFace = 31;
constexpr int smallestSize = 6, largestSize = 32;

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

void ReadReportFont(QStringView section, QStringView iniFile)
{
    const ReportFont standard;
    const int points = ReadIniInt(section, sizeKey, 0, iniFile);
    SetReportFont({ReadIniString(section, faceKey, standard.face, iniFile),
                   points >= smallestSize && points <= largestSize ? points : standard.points});
}

bool WriteReportFont(QStringView section, QStringView iniFile)
{
    return reportFont.face.isEmpty() ||
           (WriteIniString(section, faceKey, reportFont.face, iniFile) && WriteIniInt(section, sizeKey, reportFont.points, iniFile));
}
