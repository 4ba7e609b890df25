/*
 * Walks the report's data document and adds up, per reference, how many rows or cells use it for
 * each of the two years. VisitRub sets the level that applies to the tables below it, and
 * VisitTable counts by that level, except for the table being edited, which follows the level
 * given to the constructor. The results go straight into the caller's two maps, which must outlive
 * the visitor.
 */
#include "report/editor/RepVisitorKopplingRef.h"

#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"

namespace {

bool HasYearColumn(const CRepTabell& table, QStringView year)
{
    for (int column = 0; column < table.GetColumnCount(); ++column)
        if (SameId(table.GetColumnYear(column), year))
            return true;
    return false;
}

} // namespace

CRepVisitorKopplingRef::CRepVisitorKopplingRef(CReportCtrl& report, Statements& statements, Counts& current, Counts& previous,
                                               const CRepTabell* edited, bool editedOnRowLevel)
    : formulas(report, statements), currentYear(current), previousYear(previous), editedTable(edited), editedRowLevel(editedOnRowLevel)
{
    currentYear.clear();
    previousYear.clear();
}

// A sub-document counts with its own choice of level.
void CRepVisitorKopplingRef::VisitRub(CReportRub& rubric)
{
    // The level is restored after the visit, so a nested rubric does not affect the tables that
    // follow it in the outer one. A rubric without a choice counts on cell level.
    const bool remembered = std::exchange(rowLevel, rubric.linkRowLevel.value_or(false));
    CRepVisitorAllData::VisitRub(rubric);
    rowLevel = remembered;
}

void CRepVisitorKopplingRef::VisitTable(CRepTabell& table)
{
    // The edited table is recognised by its address, so the caller must pass the object in the
    // document, not a copy.
    const bool onRowLevel = &table == editedTable ? editedRowLevel : rowLevel;
    table.Recalculate(formulas);
    const auto add = [](Counts& counts, const QString& reference) { ++counts[reference]; };
    if (onRowLevel) {
        // On row level a reference counts once per row and year, however many columns the year
        // has: two columns for this year and one for last year add 1 to each map.
        const bool current = HasYearColumn(table, columnYearTexts[0]);
        const bool previous = HasYearColumn(table, columnYearTexts[1]);
        for (int row = 0; row < table.GetRowCount(); ++row) {
            const QString& reference = table.GetRow(row)->linkReference;
            if (reference.isEmpty())
                continue;
            if (current)
                add(currentYear, reference);
            if (previous)
                add(previousYear, reference);
        }
        return;
    }
    for (int row = 0; row < table.GetRowCount(); ++row) {
        const CRepTabellRad& cells = *table.GetRow(row);
        // On cell level each cell counts by itself, so the same reference in two cells of this
        // year adds 2. A column of neither year adds nothing.
        for (int column = 0; column < cells.GetCellCount(); ++column) {
            const QString& reference = cells.GetCell(column)->linkRowReference;
            if (reference.isEmpty())
                continue;
            const QString year = table.GetColumnYear(column);
            if (SameId(year, columnYearTexts[0]))
                add(currentYear, reference);
            else if (SameId(year, columnYearTexts[1]))
                add(previousYear, reference);
        }
    }
}

void CountLinkReferences(CReportCtrl& report, Statements& statements, CRepVisitorKopplingRef::Counts& currentYear,
                         CRepVisitorKopplingRef::Counts& previousYear, const CRepTabell* editedTable, bool editedRowLevel)
{
    // Creating the visitor empties the maps, so they are cleared even when there is no document to
    // visit.
    CRepVisitorKopplingRef visitor(report, statements, currentYear, previousYear, editedTable, editedRowLevel);
    if (CReportDoc* doc = report.GetDataDoc())
        visitor.VisitDoc(*doc);
}
