/*
 * Collects what the head of an SIE file tells and stops at the first account or opening balance,
 * so the records of a large file are not all parsed. ReadSieFileInfo runs the loop and
 * ReadHeadRecord puts each record in its place. The period text is made last, since its dates may
 * come in any order.
 */
#include "Util/PUtil/files/SieFileInfo.h"

#include "Util/PUtil/files/SieFile.h"
#include "Util/Platform/Prompt.h"

namespace {

// Keyword lists these in the same order, as the index found here is compared with it; a keyword
// added to one needs the same place in the other.
constexpr std::string_view keywords = "ORGNR\tFNAMN\tRAR\tOMFATTN\tGEN\tSIETYP\tKONTO\tIB";
enum Keyword { OrgNo, CompanyName, FiscalYear, Coverage, Generated, SieType, Account, OpeningBalance };

void ReadFiscalYear(const SieLine& line, SieFileInfo& info)
{
    // Year 0 fills the current pair of dates and -1 the previous pair; an older year, such as -2,
    // is passed over.
    const int year = line.FieldLong(1).GetValue();
    if (year != 0 && year != -1)
        return;
    (year == 0 ? info.yearStart : info.previousYearStart).SetTextString(line.Field(2));
    (year == 0 ? info.yearEnd : info.previousYearEnd).SetTextString(line.Field(3));
}

// False at the first record that comes after the head.
bool ReadHeadRecord(const SieLine& line, SieFileInfo& info)
{
    switch (line.KeywordIndex(keywords)) {
    case OrgNo: info.organisationNumber = line.Field(1); break;
    case CompanyName: info.companyName = line.Field(1); break;
    case FiscalYear: ReadFiscalYear(line, info); break;
    case Coverage: info.coverageDate.SetTextString(line.Field(1)); break;
    case Generated: info.generationDate.SetTextString(line.Field(1)); break;
    case SieType: info.sieType = line.FieldLong(1).GetValue(); break;
    case Account:
    case OpeningBalance: return false;
    default: break;
    }
    return true;
}

QString PeriodText(const SieFileInfo& info)
{
    QString text = info.yearStart.HasDate() ? SieDateText(info.yearStart) : QString();
    // A coverage date goes before the year's end: a year to 20251231 covered to 20250630 gives
    // "20250101-20250630".
    const CPDate& end = info.coverageDate.HasDate() ? info.coverageDate : info.yearEnd;
    if (end.HasDate())
        text += u'-' + SieDateText(end);
    return text;
}

} // namespace

bool ReadSieFileInfo(const QString& path, SieFileInfo& info)
{
    info = {};
    CSieFile file(SieEncoding::Oem);
    if (!file.OpenForRead(path)) {
        WarningBox(QStringLiteral("Kan ej läsa '%1'.").arg(path));
        return false;
    }
    for (SieLine line; file.ReadLine(line);) {
        if (!ReadHeadRecord(line, info))
            break;
    }
    info.periodText = PeriodText(info);
    return true;
}
