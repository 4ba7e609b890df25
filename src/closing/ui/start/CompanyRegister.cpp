/*
 * Lists company and closing folders by reading the disk anew on each call, and works out month
 * ends and the permitted length of a fiscal year from dates alone. Nothing is kept between calls,
 * so a list shows the folders as they stood when it was asked for.
 */
#include "closing/ui/start/CompanyRegister.h"

#include "Util/PUtil/lists/PList.h"
#include "Util/Platform/Paths.h"
#include "closing/model/CompanyFile.h"
#include "closing/store/lifecycle/ClosingFolders.h"
#include "closing/store/lifecycle/NewClosing.h"

QString CompanyEntry::RowText() const
{
    // A name of nothing but blanks counts as no name, and the row then has no tab.
    qsizetype first = 0;
    while (first < name.size() && name[first].isSpace())
        ++first;
    return first == name.size() ? folderName : name.mid(first) + u'\t' + folderName;
}

QList<CompanyEntry> ListCompaniesInDataFolder(const QString& dataFolder)
{
    QList<CompanyEntry> companies;
    if (dataFolder.isEmpty())
        return companies;
    for (const QString& folder : ListCompanyFolders(dataFolder)) {
        // A folder whose company file gives no result stays in the list, with an empty name and
        // type None.
        const std::optional<CompanyFile> file = ReadCompanyFile(folder);
        companies.append({GetFolderName(folder), file ? file->name : QString(), file ? file->type : CompanyType::None});
    }
    return companies;
}

QStringList ListClosingNames(const QString& companyFolder)
{
    QStringList names;
    if (companyFolder.isEmpty())
        return names;
    // Prepending reverses the order that ListClosingFolders gives.
    for (const QString& folder : ListClosingFolders(companyFolder))
        names.prepend(GetFolderName(folder));
    return names;
}

void FillClosingList(CPList& list, const QString& companyFolder)
{
    list.ResetContent();
    for (const QString& name : ListClosingNames(companyFolder))
        list.AddString(name);
}

QString CompanyClosingPath(const QString& dataFolder, const QString& companyFolder, const QString& subPath)
{
    QString path = AppendPathWithSlash(dataFolder, companyFolder);
    if (!subPath.isEmpty())
        path = AppendPathWithSlash(path, subPath);
    return path;
}

bool CreateCompanyFolder(const QString& dataFolder, const QString& companyFolder, const QString& name, CompanyType type)
{
    return CreateCompany(dataFolder, companyFolder, {name, type}).has_value();
}

QStringList CompanyTypeTexts()
{
    // The order must follow the numeric values of CompanyType, which CompanyTypeName uses as the
    // index; a value outside the list gives an empty text.
    return {QString(), "Aktiebolag, ekonomisk förening", "Ideell förening, stiftelse", "Handels-/kommanditbolag", "Enskild firma"};
}

QString CompanyTypeName(CompanyType type)
{
    return CompanyTypeTexts().value(static_cast<int>(type));
}

QString MonthEndText(const CPDate& date)
{
    if (!date.HasDate())
        return {};
    // Stepping back from the first of the next month takes care of month lengths and leap years:
    // 2024-02-10 goes by 2024-03-01 to 2024-02-29.
    const CPDate nextFirst = date.GetMonth() == 12 ? CPDate(date.GetYear() + 1, 1, 1) : CPDate(date.GetYear(), date.GetMonth() + 1, 1);
    return (nextFirst - 1).ToString();
}

QStringList MonthEndList(const CPDate& start, const CPDate& end)
{
    QStringList ends;
    for (int months = 0;; ++months) {
        // Counted from the start each time, so that no adjustment of the day in a short month can
        // carry over to later ones.
        const CPDate day = months == 0 ? start : start.AddMonths(DateDirection::Forward, months);
        // The loop has no other way out, so a missing date must end it too.
        if (!day.HasDate() || !end.HasDate() || day > end)
            break;
        ends.append(MonthEndText(day));
    }
    return ends;
}

QString InterimPeriodEnd(const CPDate& start, const CPDate& end, int months)
{
    if (months <= 0)
        return {};
    const QStringList ends = MonthEndList(start, end);
    // For 2021-01-01 to 2021-12-31, 6 months pick the sixth entry, 2021-06-30, while 14 exceed the
    // twelve entries and give 2021-12-31.
    return months <= ends.size() ? ends[months - 1] : end.ToString();
}

QString FiscalYearFault(const CPDate& start, const CPDate& end)
{
    constexpr int longestMonths = 18;
    if (!start.HasDate() || !end.HasDate())
        return {};
    if (end < start)
        return QStringLiteral("Räkenskapsåret %1 - %2 slutar före den dag det börjar: ändra datumen.")
            .arg(start.ToString(), end.ToString());
    // The last permitted day: a start of 2020-07-01 gives 2022-01-01 less a day, so an end of
    // 2021-12-31 passes and 2022-01-01 is reported.
    CPDate last = start.AddMonths(DateDirection::Forward, longestMonths);
    last.SubtractDays(1);
    if (!(end > last))
        return {};
    // Calendar months touched, first and last included: 2020-07-01 to 2022-01-01 gives 24 + 1 - 7
    // + 1 = 19.
    const int months = (end.GetYear() - start.GetYear()) * 12 + end.GetMonth() - start.GetMonth() + 1;
    return QStringLiteral("Räkenskapsåret %1 - %2 omfattar %3 månader. Ett räkenskapsår får vara högst 18 månader (bokföringslagen 3 "
                          "kap.): ändra datumen.")
        .arg(start.ToString(), end.ToString())
        .arg(months);
}
