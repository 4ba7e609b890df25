// The company register on disk: the company folders of a data folder, the closing folders of a company, and making a new company.
// Also the month ends from which the end of an interim period is chosen, and what a fiscal year may span.
#pragma once

#include "Util/PUtil/values/PDate.h"
#include "closing/model/ClosingKinds.h"

#include <QList>
#include <QStringList>

class CPList;

struct CompanyEntry {
    QString folderName; // the organisation number in standalone mode
    QString name;       // may be empty
    CompanyType type = CompanyType::None;

    /// The name without leading blanks, a tab and the folder name; the folder name alone for a company without a name.
    QString RowText() const;
};

/// The subfolders that hold a company file, in order of name.
QList<CompanyEntry> ListCompaniesInDataFolder(const QString& dataFolder);
/// The whole names of the closing folders, the latest first.
QStringList ListClosingNames(const QString& companyFolder);
/// The list box emptied and filled with those names.
void FillClosingList(CPList& list, const QString& companyFolder);

/// The data folder, the company folder and the sub-path joined, with a closing separator.
QString CompanyClosingPath(const QString& dataFolder, const QString& companyFolder, const QString& subPath = {});
/// Makes the folder and its company file. Warns on failure, also of a number that cannot be a folder name.
bool CreateCompanyFolder(const QString& dataFolder, const QString& companyFolder, const QString& name, CompanyType type);

/// The texts of the company types, the first empty for "not chosen".
QStringList CompanyTypeTexts();
QString CompanyTypeName(CompanyType type);

/// The last day of the date's month, as 2021-06-30.
QString MonthEndText(const CPDate& date);
/// The month ends from the start's to the end's month.
QStringList MonthEndList(const CPDate& start, const CPDate& end);
/// The end of an interim period of so many months from the start, and at most the year's end. Empty for no months.
QString InterimPeriodEnd(const CPDate& start, const CPDate& end, int months);

/// What is wrong with a fiscal year from the start to the end: it ends before it starts, or runs longer than the 18 months that
/// bokföringslagen allows. Empty for a sound year, or one that lacks a date.
QString FiscalYearFault(const CPDate& start, const CPDate& end);
