/*
 * Finds and reads the files that a closing takes its accounts from: SIE files and saved mapping
 * tables. ReadSieIdentification collects the heading of a SIE file, and the checks on organisation
 * number and start date build on it, as does the search through the bureau's SIE folder. Mapping
 * tables are found by the period in their names, going back year by year, and are then applied to
 * the accounts, to the shared mapping table in CBokfData or to both.
 */
#include "closing/store/lifecycle/SourceFiles.h"

#include "Util/PUtil/files/SieFile.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "closing/mapping/AccountingXml.h"
#include "closing/mapping/KopplingsTabell.h"
#include "closing/mapping/MappingCommands.h"
#include "closing/model/Books.h"
#include "closing/store/BokfData.h"

#include <QDir>

namespace {

constexpr QStringView mappingFilePrefix = u"Kopplingstabell";
constexpr QStringView mappingFileExtension = u".IKT";
constexpr int oldestMappingYear = 1995;

// The names that the bureau product gives: "Kopplingstabell_20210101-20211231.IKT".
struct MappingFilePeriod {
    CPDate start = CPDate::Unset();
    CPDate end = CPDate::Unset();
};

// A name with the right start and extension but too short for two dates still gives a period, with
// both dates unset. FindBureauSieFiles passes over such a period.
std::optional<MappingFilePeriod> ReadMappingFilePeriod(QStringView name)
{
    if (name.size() <= mappingFilePrefix.size() || !name.startsWith(mappingFilePrefix, Qt::CaseInsensitive) ||
        !name.endsWith(mappingFileExtension, Qt::CaseInsensitive))
        return std::nullopt;
    MappingFilePeriod period;
    // The prefix takes 15 characters and the underscore one, so the start date is at 16 to 23 and,
    // after the hyphen, the end date at 25 to 32. The full name has 37 characters.
    if (name.size() > 34) {
        period.start = CPDate(name.mid(16, 8));
        period.end = CPDate(name.mid(25, 8));
    }
    return period;
}

bool IsSieFileName(QStringView name)
{
    return name.endsWith(u".se", Qt::CaseInsensitive);
}

ChartType ChartOfMappingFile(const QString& chartName)
{
    const struct {
        QStringView name;
        ChartType chart;
    } charts[] = {{u"BAS95", ChartType::Bas95}, {u"EUBAS", ChartType::EuBas}, {u"NE2007", ChartType::Ne2007}};
    for (const auto& [name, chart] : charts) {
        if (chartName.compare(name, Qt::CaseInsensitive) == 0)
            return chart;
    }
    // An unknown chart name gives None, so such a table is taken just by a closing whose own chart
    // is None.
    return ChartType::None;
}

// Gives nothing when the same day does not exist a year earlier, as with 29 February. The search
// for older mapping files then ends.
std::optional<CPDate> YearBefore(const CPDate& date)
{
    const CPDate earlier(date.GetYear() - 1, date.GetMonth(), date.GetDay());
    return earlier.HasDate() ? std::optional(earlier) : std::nullopt;
}

// A name that is missing as written is looked for in every letter case by listing its folder. The folder is listed once instead, and
// only a name that it holds in some case is looked for; a folder that cannot be listed has each name looked for.
class FolderNames {
public:
    explicit FolderNames(const QString& folder) : folder(folder)
    {
        const QString resolved = ResolvePath(folder);
        if (const QDir listed(resolved); !resolved.isEmpty() && listed.exists() && listed.isReadable())
            names = listed.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    // The path of the file.
    std::optional<QString> FindFile(const QString& name) const
    {
        if (names && std::ranges::none_of(*names, [&name](const QString& held) { return held.compare(name, Qt::CaseInsensitive) == 0; }))
            return std::nullopt;
        const QString path = AppendPath(folder, name);
        // The listing also holds folders, so a matching name must still prove to be a file.
        return GetPathStatus(path) == PathStatus::File ? std::optional(path) : std::nullopt;
    }

private:
    QString folder;
    // Unset when the folder could not be listed, which is not the same as an empty list: with an
    // empty list no name is looked for at all. The list is taken once, so a file added later is
    // not found.
    std::optional<QStringList> names;
};

// This year's file, or else the nearest earlier one.
QString FindSavedMappingFile(const Books& books, MappingTable& table, MappingOwner owner)
{
    const FolderNames folder(books.settings.GetMappingTableFolder());
    // The file name is made from the table's owner, so the owner is set before each try. On return
    // the table keeps the owner of the last name tried, which is that of the file found.
    table.SetOwner(owner);
    if (const auto path = folder.FindFile(table.MakeMappingFileName()))
        return *path;
    // The first step back uses the closing's own previous year, which need not be twelve months
    // long. From there both dates move by whole calendar years: a previous year that starts in
    // 2020 is followed by 2019 and 2018.
    owner.start = books.closing.PreviousYear().start;
    owner.end = books.closing.PreviousYear().end;
    while (owner.start.HasDate() && owner.end.HasDate() && owner.start.GetYear() > oldestMappingYear) {
        table.SetOwner(owner);
        if (const auto path = folder.FindFile(table.MakeMappingFileName()))
            return *path;
        const std::optional<CPDate> start = YearBefore(owner.start);
        const std::optional<CPDate> end = YearBefore(owner.end);
        if (!start || !end)
            break;
        owner.start = *start;
        owner.end = *end;
    }
    return {};
}

} // namespace

std::optional<SieIdentification> ReadSieIdentification(const QString& path)
{
    std::optional<CSieFile> file(std::in_place, SieEncoding::Oem);
    if (path.isEmpty() || !file->OpenForRead(path)) {
        PMessageBoxWarning(Format(u"Kan inte läsa '%s'.", path));
        return std::nullopt;
    }
    // A file written in Windows-1252 under the mark of code page 437 is read as the import offers to read it, so that its company's
    // name shows as the program will take it, not with "÷" for "ö".
    if (file->LooksLikeWindows1252()) {
        // Replaces the first reader, so the file is opened again and read from its first line in
        // the other encoding.
        file.emplace(SieEncoding::AnsiUnderOemMark);
        if (!file->OpenForRead(path)) {
            PMessageBoxWarning(Format(u"Kan inte läsa '%s'.", path));
            return std::nullopt;
        }
    }
    SieIdentification identification;
    for (QString line; file->ReadLine(line);) {
        const QString keyword = SieGetField(line, 0);
        // Reading stops at the first account, so a large file costs no more than its heading.
        // Heading lines after that point are not seen; of repeated ones before it the last counts,
        // except that each #RAR adds a year.
        if (keyword == u"#KONTO") {
            identification.hasAccounts = true;
            break;
        }
        if (keyword == u"#FNAMN")
            identification.companyName = SieGetField(line, 1);
        else if (keyword == u"#ORGNR")
            identification.orgNumber = SieGetField(line, 1);
        else if (keyword == u"#KPTYP")
            identification.chartType = SieGetField(line, 1);
        else if (keyword == u"#SIETYP")
            identification.sieType = SieGetField(line, 1);
        else if (keyword == u"#RAR")
            identification.years.append({SieGetField(line, 1), CPDate(SieGetField(line, 2)), CPDate(SieGetField(line, 3))});
    }
    return identification;
}

namespace {

// Programs write "5599990016", "559999-0016" or, with the century, "165599990016": the last ten digits are the number.
QString OrgNumberDigits(const QString& text)
{
    constexpr int digitsOfNumber = 10;
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit())
            digits += c;
    }
    // Fewer than ten digits are returned as they are, so two texts without digits compare as
    // equal.
    return digits.right(digitsOfNumber);
}

} // namespace

bool SieFileMatchesOrgNo(const QString& path, const QString& orgNumber)
{
    const std::optional<SieIdentification> identification = ReadSieIdentification(path);
    // A file that cannot be read counts as a match, and the user has already been warned. True is
    // therefore no proof that the numbers were compared.
    return !identification || OrgNumberDigits(identification->orgNumber) == OrgNumberDigits(orgNumber);
}

bool SieFileStartsOn(const QString& path, const CPDate& start)
{
    if (path.isEmpty())
        return false;
    const std::optional<SieIdentification> identification = ReadSieIdentification(path);
    if (!identification)
        return false;
    std::optional<CPDate> found;
    for (const SieIdentification::FiscalYear& year : identification->years) {
        // In SIE, year 0 is the file's current fiscal year and -1 the one before, so an earlier
        // year that begins on the date does not count.
        if (year.index == u"0")
            found = year.start;
    }
    return found && found->HasDate() && *found == start;
}

BureauSieFiles FindBureauSieFiles(const Books& books, const CPDate& start, const CPDate& end)
{
    BureauSieFiles found;
    if (!start.HasDate() || !end.HasDate())
        return found;
    for (const QString& path : ListFiles(books.settings.GetSieFolder(SieFolder::FromSetting))) {
        const QString name = GetFileNameOfPath(path);
        // The name is tested first, because SieFileStartsOn opens the file and warns when it
        // cannot be read.
        if (IsSieFileName(name) && SieFileStartsOn(path, start)) {
            if (found.sieFile.isEmpty()) {
                found.sieFile = name;
                continue;
            }
            // From the second match on, sieFile names just one of several, and which one depends
            // on the listing order. The search continues only while a mapping file is still
            // wanted.
            found.severalSieFiles = true;
            if (!found.mappingFile.isEmpty())
                break;
            found.sieFile = name;
        } else if (const std::optional<MappingFilePeriod> period = ReadMappingFilePeriod(name)) {
            if (period->start.HasDate() && period->end.HasDate() && period->start == start && period->end == end)
                found.mappingFile = name;
        }
    }
    return found;
}

void ApplySavedMappingTable(CBokfData& data, const MappingOwner& owner, SavedMappingUse use, AccountNames names)
{
    Books& books = data.books;
    MappingTable table(books, data.GetMappingTable());
    if (use == SavedMappingUse::Accounts)
        table.LoadRows();
    const QString path = FindSavedMappingFile(books, table, owner);
    const std::optional<QString> xml = path.isEmpty() ? std::nullopt : LoadIKT(path);
    if (!xml)
        return;
    QString companyName;
    CPOrgNo orgNumber;
    QString chartName;
    ReadMappingTableOwner(*xml, companyName, orgNumber, chartName);
    // Tested before anything is applied, so a table made for another chart leaves both the
    // accounts and the shared mapping table as they were.
    if (ChartOfMappingFile(chartName) != books.closing.chartVersion)
        return;
    if (use == SavedMappingUse::Accounts) {
        table.LoadMappingData(*xml);
        table.ApplyToAccounts(names);
    }
    data.GetMappingTable().ParseKontoplan(*xml);
}

// Takes the given file as it is, without reading its owner or chart. The rows are loaded before
// the file's data, in the same order as for a saved table.
bool ApplyMappingFile(CBokfData& data, const QString& path)
{
    const std::optional<QString> xml = LoadIKT(path);
    if (!xml)
        return false;
    MappingTable table(data.books, data.GetMappingTable());
    table.LoadRows();
    table.LoadMappingData(*xml);
    return table.ApplyToAccounts();
}
