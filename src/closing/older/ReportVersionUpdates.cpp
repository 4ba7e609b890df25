/*
 * Updates the tables of an older report in up to two walks, chosen by format version. The first
 * remembers the note it is in and uses it, with the row ids of the statements, to mark sum cells
 * and rename year headings; the second only adjusts column widths. Given a data document, a report
 * of version 20 gets both walks and the marks, one of version 30 both walks without marks, one of
 * version 40 only the widths and one of version 46 nothing.
 */
#include "closing/older/ReportVersionUpdates.h"

#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportRub.h"
#include "report/statements/Statements.h"
#include "report/statements/function/RRFunkData.h"

namespace {

constexpr int lastVersionWithUnmarkedSums = 22;
constexpr int lastVersionWithNarrowYears = 45;
constexpr int narrowYearWidth = 15;
constexpr int wideYearWidth = 17;
constexpr int fullWidth = 100;

constexpr CellKind yearKinds[] = {CellKind::Number,  CellKind::NumberSum, CellKind::Amount, CellKind::AmountSum,
                                  CellKind::Number0, CellKind::Number1,   CellKind::Number2};

bool HeadingIs(const CRepTabell& table, int column, std::initializer_list<QStringView> headings)
{
    const QString heading = table.GetColumnHeading(column, Language::Swedish).trimmed();
    return std::ranges::any_of(headings, [&](QStringView wanted) { return heading.compare(wanted, Qt::CaseInsensitive) == 0; });
}

// The ids become the keys, as unsigned decimal text; RubricRefersToRows must form its keys the
// same way. Rows with id -1 and document nodes are left out, as no note should match them.
void AddRowIds(QHash<QString, QString>& rows, const StatementTree& tree)
{
    for (const CBrRrMallNodeInfo& row : tree.Nodes()) {
        if (row.GetId() != -1 && row.kind != NodeKind::Document)
            rows.insert(QString::number(uint(row.GetId())), QString());
    }
}

} // namespace

void CRepVisitorUpdateVersion::VisitRub(CReportRub& rubric)
{
    // Set before the base class goes on, so that VisitTable knows its note. A rubric that is not a
    // note leaves the pointer alone, and it is null until the first note.
    if (rubric.isNote)
        currentLink = &rubric;
    CRepVisitorAllData::VisitRub(rubric);
}

void CRepVisitorUpdateVersion::VisitTable(CRepTabell& table)
{
    if (version <= lastVersionWithUnmarkedSums && currentLink) {
        if (const std::optional<YearColumns> years = FindYearColumns(table)) {
            if (CRepTabellCell* cell = table.GetCell(years->current, years->sumRow))
                cell->checkAgainstNote = true;
            if (CRepTabellCell* cell = table.GetCell(years->previous, years->sumRow))
                cell->checkPreviousYearAgainstNote = true;
        }
    }
    if (version > lastVersionWithGenericYears)
        return;
    // Built once, at the first table, and kept for the rest of the walk.
    if (!rowsBuilt)
        BuildRows();
    if (!currentLink)
        return;
    // A note on both statements counts as one on the balance sheet.
    const QStringView suffix = RubricRefersToRows(balanceRows) ? u"BR" : RubricRefersToRows(incomeRows) ? u"RR" : u"";
    if (suffix.isEmpty())
        return;
    // The whole heading must match, so "#AKTÅR#" becomes "#AKTÅRBR#" for a balance sheet note,
    // while a heading that already has its suffix is left alone.
    ReplaceColumnHeading(table, u"#AKTÅR#", QStringLiteral("#AKTÅR%1#").arg(suffix));
    ReplaceColumnHeading(table, u"#FGÅR#", QStringLiteral("#FGÅR%1#").arg(suffix));
}

std::optional<CRepVisitorUpdateVersion::YearColumns> CRepVisitorUpdateVersion::FindYearColumns(const CRepTabell& table)
{
    YearColumns found;
    for (int column = 0; column < table.GetColumnCount(); ++column) {
        const bool current = HeadingIs(table, column, {u"#AKTÅR#", u"#AKTÅRRR#", u"#AKTÅRBR#"});
        const bool previous = HeadingIs(table, column, {u"#FGÅR#", u"#FGÅRRR#", u"#FGÅRBR#"});
        int* const index = current ? &found.current : previous ? &found.previous : nullptr;
        if (!index)
            continue;
        // Two columns for the same year leave no way to choose: "#AKTÅR#", "#FGÅR#" and "#FGÅRBR#"
        // in one table give no result.
        if (*index >= 0)
            return std::nullopt;
        *index = column;
    }
    if (found.current < 0 || found.previous < 0)
        return std::nullopt;
    for (int row = 0; row < table.GetRowCount(); ++row) {
        const CRepTabellRad& cells = *table.GetRow(row);
        // A row may hold fewer cells than the table has columns, hence the smaller of the two
        // counts. The search goes on after a hit, so the last row with the marker becomes the sum
        // row.
        for (int column = 0; column < std::min(table.GetColumnCount(), cells.GetCellCount()); ++column) {
            if (cells.GetCellText(column).compare(sumMarker, Qt::CaseInsensitive) == 0)
                found.sumRow = row;
        }
    }
    return found.sumRow >= 0 ? std::optional(found) : std::nullopt;
}

bool CRepVisitorUpdateVersion::RubricRefersToRows(const QHash<QString, QString>& rows) const
{
    if (!currentLink)
        return false;
    return std::ranges::any_of(currentLink->noteDef.GetRowIds(), [&](int id) { return rows.contains(QString::number(uint(id))); });
}

void CRepVisitorUpdateVersion::ReplaceColumnHeading(CRepTabell& table, QStringView oldHeading, const QString& newHeading)
{
    for (int column = 0; column < table.GetColumnCount(); ++column) {
        if (HeadingIs(table, column, {oldHeading}))
            table.SetColumnHeading(column, newHeading, Language::Swedish);
    }
}

void CRepVisitorUpdateVersion::BuildRows()
{
    rowsBuilt = true;
    AddRowIds(balanceRows, statements.balanceSheet);
    AddRowIds(incomeRows, statements.incomeStatement);
    // These rows join the same set, so that a note that refers to one of them gets the RR headings
    // as well.
    const CRRFunkData byFunction(statements);
    for (int index = 0; index < byFunction.GetRowCount(); ++index) {
        if (const int id = byFunction.GetRowId(index); id > 0)
            incomeRows.insert(QString::number(uint(id)), byFunction.GetRowTexts(index).swedish);
    }
}

void CRepVisitorUpdateVersion2NewKolBredd::VisitTable(CRepTabell& table)
{
    for (int column = 0; column < table.GetColumnCount(); ++column) {
        const std::optional<CellKind> kind = table.GetColumnKind(column);
        if (kind && std::ranges::find(yearKinds, *kind) != std::end(yearKinds) && table.GetColumnWidth(column) == narrowYearWidth)
            table.SetColumnWidth(column, wideYearWidth);
    }
    // All columns count, also those that were not widened. Widths of 40, 15, 15, 15 and 15 become
    // 40 and four times 17, 108 in all, so the excess is 8 and the first column goes down to 32.
    int total = 0;
    for (int column = 0; column < table.GetColumnCount(); ++column)
        total += table.GetColumnWidth(column);
    const int excess = total - fullWidth;
    if (excess <= 0)
        return;
    for (int column = 0; column < table.GetColumnCount(); ++column) {
        // The first column wider than the excess gives up all of it and so stays above zero. If
        // there is none, the table remains wider than 100.
        if (table.GetColumnWidth(column) > excess) {
            table.SetColumnWidth(column, table.GetColumnWidth(column) - excess);
            return;
        }
    }
}

void UpdateReportFromVersion(CReportCtrl& report, const Statements& statements, int formatVersion)
{
    if (formatVersion <= lastVersionWithGenericYears && report.GetDataDoc())
        CRepVisitorUpdateVersion(statements, formatVersion).VisitCtrl(report);
    if (formatVersion <= lastVersionWithNarrowYears)
        CRepVisitorUpdateVersion2NewKolBredd().VisitCtrl(report);
}
