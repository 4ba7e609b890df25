#pragma once

// The updates of an annual report that a closing of an older format held, besides those that every open runs: the year headings of
// the oldest tables, which did not yet tell the balance sheet from the income statement, and the wider year columns.

#include "report/annual/model/RepVisitor.h"

#include <QHash>

class CReportCtrl;
class Statements;

// Up to this format version, tables know their years only as "#AKTÅR#" and "#FGÅR#".
constexpr int lastVersionWithGenericYears = 35;

// The headings "#AKTÅR#" and "#FGÅR#" of a note's tables become those of the statement that the note refers to; in the oldest
// closings the sum row's year cells are also marked to be checked against the statement.
class CRepVisitorUpdateVersion : public CRepVisitorAllData {
public:
    CRepVisitorUpdateVersion(const Statements& statements, int formatVersion) : statements(statements), version(formatVersion) {}

    void VisitRub(CReportRub& rubric) override;
    void VisitTable(CRepTabell& table) override;

    struct YearColumns {
        int current = -1;
        int previous = -1;
        int sumRow = -1;
    };
    // None when a year is missing or found twice, or no row sums.
    static std::optional<YearColumns> FindYearColumns(const CRepTabell& table);
    bool RubricRefersToRows(const QHash<QString, QString>& rows) const;
    static void ReplaceColumnHeading(CRepTabell& table, QStringView oldHeading, const QString& newHeading);

private:
    void BuildRows();

    const Statements& statements;
    const int version;
    const CReportRub* currentLink = nullptr;
    QHash<QString, QString> balanceRows;
    QHash<QString, QString> incomeRows;
    bool rowsBuilt = false;
};

// The year columns of width 15 become 17 wide, and the table is narrowed again to 100 where one column can give way.
class CRepVisitorUpdateVersion2NewKolBredd : public CRepVisitorAllData {
public:
    void VisitTable(CRepTabell& table) override;
};

// What a report of that format version needs besides ConvertReportFromVersion, which runs after this.
void UpdateReportFromVersion(CReportCtrl& report, const Statements& statements, int formatVersion);
