/*
 * Reads yearly rates and texts from a rate file and answers look-ups by constant and year.
 * ReadFile turns each line's keyword into a Constant by its position in constantNames and gathers
 * the records, which the handler keeps in contents. The getters reach them through Loaded, which
 * reads the standard file when no records are held, so no call to Load is needed first. The
 * functions at the end, for a period's days and a fixed amount, use none of this state.
 */
#include "closing/model/ConstantHandler.h"

#include <algorithm>

#include "Util/PUtil/files/SieFile.h"
#include "Util/PUtil/values/PDate.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Version.h"
#include "closing/model/ProgramFolders.h"

namespace {

constexpr int lastYearWithNegativeYield = 2020;
constexpr int daysOfAYear = 365;

// The keywords of the rate file, by constant number. The spelling is that of existing files.
constexpr std::array<QStringView, constantCount> constantNames = {u"LÖNESKATTSPP2013JANMAJ",
                                                                  u"LÖNESKATTSPP2013JUNIDEC",
                                                                  u"LÖNESKATTSPPBAS2013JANMAJ",
                                                                  u"LÖNESKATTSPPBAS2013JUNIDEC",
                                                                  u"LÖNESKATTSPP",
                                                                  u"LÖNESKATTSPPBAS",
                                                                  u"LÖNESKATTTGL",
                                                                  u"LÖNESKATTAVKASTNING",
                                                                  u"SCHABLONINTÄKTPFOND",
                                                                  u"LÖNESKATTAVKASTNING2",
                                                                  u"AVKASTNINGSSKATT",
                                                                  u"LÖNESKATT",
                                                                  u"ARBETGIVARAVGIFTER",
                                                                  u"ARBETGIVARAVGIFTER8288",
                                                                  u"ARBETGIVARAVGIFTER38",
                                                                  u"ARBETGIVARAVGIFTER38_TOM2019",
                                                                  u"ARBETSGIVARAVGIFTERUTL",
                                                                  u"ARBETSGIVARAVGIFTERUTLEJ26",
                                                                  u"SÄRSKILDLÖNESKATT",
                                                                  u"AVTALSPENSIONUNDER7_5IBB",
                                                                  u"AVTALSPENSIONÖVER7_5IBB",
                                                                  u"UPPLUPNATFA",
                                                                  u"UPPLUPNAAGB",
                                                                  u"UPPLUPNAAGS",
                                                                  u"TGLarb.lönedelarupptill7_5PBB",
                                                                  u"AGBarb.lönedelarupptill7_5PBB",
                                                                  u"TFA,arbetare",
                                                                  u"UPPLUPNAOMSTÄLLN",
                                                                  u"Omst.förshängavtalupptill7_5PBB",
                                                                  u"UPPLUPNATRYGGSN",
                                                                  u"UPPLUPNATRYGGEJSN",
                                                                  u"ExtrapensionEIOSv.elektrikerförb",
                                                                  u"ExtrapensionEFASv.elektrikerförb",
                                                                  u"ExtrapensionEGASv.elektrikerförb",
                                                                  u"ExtrapensionMålareförbundet",
                                                                  u"Prisbasbelopp(PBB)",
                                                                  u"Inkomstbasbelopp(IBB)",
                                                                  u"Småhus",
                                                                  u"SmåhusHalv",
                                                                  u"Hyreshus,bostäder",
                                                                  u"Hyreshus,bostäderHalv",
                                                                  u"Tomtförsmåhusunderuppförande",
                                                                  u"Tomtförhyreshus,bostäderunderuppförande",
                                                                  u"Hyreshus,lokaler",
                                                                  u"Industri/Elproduktionsenhet,värmekraftverk",
                                                                  u"Elproduktionsenhet,vattenkraftverk",
                                                                  u"Elproduktionsenhet,vindkraftverk",
                                                                  u"Småhusenhet,bostadsbyggnotillhörandetomtmark",
                                                                  u"Småhusenhet,bostadsbyggnotillhörandetomtmarkHalv",
                                                                  u"Hyreshusenhet,bostäder",
                                                                  u"Hyreshusenhet,bostäderHalv"};

// The appendices do not know the rules of years after the program's own.
int LastKnownYear()
{
    // The version's first four characters are taken as a year, so "2024.1" gives 2024. Text that
    // is no number gives 0, which falls outside the range below and means that no year is held
    // back.
    const int programYear = GetProgramVersionString(u"FileVersion").left(4).toInt();
    return programYear >= 2000 && programYear <= 2038 ? programYear : std::numeric_limits<int>::max();
}

} // namespace

CConstantHandler::Contents CConstantHandler::ReadFile(const QString& path)
{
    // A file that can't be opened gives empty contents, with no error to the caller.
    Contents read;
    CSieFile file(SieEncoding::Ansi);
    if (!file.OpenForRead(path))
        return read;

    const int lastYear = LastKnownYear();
    bool afterText = false;
    for (QString line; file.ReadLine(line);) {
        // The keyword's first character, the SIE format's #, is dropped, since constantNames holds
        // the names without it.
        const QString keyword = SieGetField(line, 0).mid(1);
        const bool isText = CompareTextNoCase(keyword, u"TEXT") == 0;
        if (isText) {
            read.texts.append(SieGetField(line, 1));
        } else if (const auto constant = FindConstantNumber(keyword)) {
            const int year = SieGetFieldLong(line, 1).GetValue();
            // A record for a later year is skipped, but a text just before it stays, as its
            // keyword is known.
            if (year <= lastYear)
                read.records.append({*constant, year, CNum6::FromText(SieGetField(line, 2), u'.').ToDouble()});
        } else if (afterText) {
            // A text followed directly by a line of unknown keyword is dropped together with that
            // line. After two texts and an unknown line, only the second text goes, and the texts
            // that follow take lower indexes than their place in the file.
            read.texts.removeLast();
        }
        // Set anew for each line, so that only the line right after a text can remove it, and a
        // run of unknown lines removes no more than one.
        afterText = isText;
    }
    return read;
}

const CConstantHandler::Contents& CConstantHandler::Loaded() const
{
    // Having no records is the sign that nothing is loaded. While the file is missing or gives no
    // records, each look-up therefore tries to read it again. The reference returned is to the
    // handler's own contents, which Load and Clear replace.
    if (contents.records.isEmpty())
        contents = ReadFile(GetRatesFilePath(rateFileName.toString(), RatesFileUse::Read));
    return contents;
}

void CConstantHandler::Load()
{
    // Reads the file even when records are already held, unlike Loaded, and replaces them,
    // including those from AddRecord.
    Load(GetRatesFilePath(rateFileName.toString(), RatesFileUse::Read));
}

void CConstantHandler::Load(const QString& path)
{
    // An empty path leaves the contents as they are. A path that can't be opened empties them, and
    // the next look-up then reads the standard file.
    if (!path.isEmpty())
        contents = ReadFile(path);
}

void CConstantHandler::Clear()
{
    contents = {};
}

void CConstantHandler::AddRecord(const ConstantRecord& record)
{
    // A record added to an empty handler also keeps Loaded from reading the file, so look-ups see
    // only the added records until Load or Clear is called.
    contents.records.append(record);
}

double CConstantHandler::GetValue(Constant constant, int year) const
{
    // The first match in file order wins, so a record added later doesn't override one for the
    // same constant and year. A missing rate gives 0, the same as a stored 0; HasValue tells the
    // two apart.
    for (const ConstantRecord& record : Loaded().records) {
        if (record.constant == constant && record.year == year)
            return record.value;
    }
    return 0;
}

bool CConstantHandler::HasValue(Constant constant, int year) const
{
    return std::ranges::any_of(Loaded().records,
                               [&](const ConstantRecord& record) { return record.constant == constant && record.year == year; });
}

CNum2 CConstantHandler::GetConstantNum2(Constant constant, int year) const
{
    const CNum2 value = CNum2Product(CNum6FromDouble(GetValue(constant, year)), 100);
    // A negative yield rate is kept up to and including 2020 and becomes 0 from 2021. A stored
    // -0.001 gives -0.1 for 2020 and 0 for 2021. Other constants keep their sign in every year.
    return constant == Constant::YieldRate && year > lastYearWithNegativeYield && value < 0 ? CNum2() : value;
}

CNum3 CConstantHandler::GetConstantNum3(Constant constant, int year) const
{
    return CNum3Product(CNum6FromDouble(GetValue(constant, year)), 100);
}

int CConstantHandler::GetMinYear() const
{
    const auto& records = Loaded().records;
    // The smallest of an empty range is undefined, so the empty case is answered first, with 0.
    // The year is taken over all constants together, and a given constant may have no rate for it.
    return records.isEmpty() ? 0 : std::ranges::min(records, {}, &ConstantRecord::year).year;
}

int CConstantHandler::GetMaxYear() const
{
    const auto& records = Loaded().records;
    return records.isEmpty() ? 0 : std::ranges::max(records, {}, &ConstantRecord::year).year;
}

QString CConstantHandler::GetText(int index) const
{
    // An index outside the list gives an empty text, as QList's value does.
    return Loaded().texts.value(index);
}

QString CConstantHandler::GetConstantName(Constant constant)
{
    // A negative number becomes a very large one when made unsigned, so the single comparison
    // below guards both ends.
    const auto number = static_cast<size_t>(constant);
    return number < constantNames.size() ? constantNames[number].toString() : QString();
}

std::optional<Constant> CConstantHandler::FindConstantNumber(const QString& name)
{
    const auto* found =
        std::ranges::find_if(constantNames, [&name](QStringView known) { return known.compare(name, Qt::CaseInsensitive) == 0; });
    if (found == constantNames.end())
        return std::nullopt;
    // The position in constantNames is the constant's number, so the table and the Constant enum
    // must keep the same order. A name put in the middle of only one of them would shift every
    // rate after it.
    return static_cast<Constant>(found - constantNames.begin());
}

CInt GetPeriodDays(const CPDate& first, const CPDate& last)
{
    // Both the first and the last day count, hence the 1: January 1 to December 31 is 364 + 1 =
    // 365 days, and 366 in a leap year. If either date is missing, the period is taken as 365
    // days.
    return CInt(first.HasDate() && last.HasDate() ? last.DaysBetween(first) + 1 : daysOfAYear);
}

CNum2 MakeNum2Point40()
{
    return 0.40_kr;
}
