/*
 * Turns the tables of the report into XML rows grouped by rubric. ExportTableReferences puts the
 * outer element around ExportNoteRows, which sends the visitor through the document. VisitRub sets
 * the name and formula context for a rubric, VisitTable recalculates each table and finds its year
 * columns, and the row or cell level method passes the rows to the writer. The writer opens a
 * note's element at its first row, so a rubric without rows leaves no trace.
 */
#include "report/annual/control/LinkReferenceExport.h"

#include "Util/PUtil/values/Num.h"
#include "Util/PUtil/values/XmlEscape.h"
#include "closing/model/Books.h"
#include "report/annual/compute/ChangesInEquity.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"
#include "report/statements/Statements.h"

namespace {

constexpr QStringView exportElement = u"ArsRedovisningKopplingsRefNot";

// Empty stays empty; what is no number is "#".
QString AmountDigits(const QString& value)
{
    if (value.trimmed().isEmpty())
        return {};
    const CNum6 number = CNum6::FromText(value);
    if (number.IsEmpty())
        return {};
    return number.IsInvalid() ? QStringLiteral("#") : number.ToText(NumberMode::Trimmed);
}

// A negative column stands for a year that the table has no usable column for. It gives an empty
// amount, which the writer leaves out.
QString CellAmount(const CRepTabell& table, int column, int row)
{
    return column >= 0 ? AmountDigits(table.GetCellValue(column, row)) : QString();
}

} // namespace

void CKopplingRefXmlWriter::WriteRow(const QString& rowName, const QString& reference, const QString& current, const QString& previous,
                                     bool sum, bool partSum)
{
    // A rubric inside another sets a new name while the outer element may still be open. Closing
    // that one first keeps the "Not" elements side by side instead of nested.
    if (noteOpen && openNote != noteName)
        CloseNote();
    // Name and value go into the same arg call, so a "%1" or "%2" within the user's text is not
    // taken for a place to fill.
    const auto attribute = [](QStringView name, QStringView value) { return QStringLiteral(" %1='%2'").arg(name, EscapeXmlText(value)); };
    if (!noteOpen) {
        text += QStringLiteral("<Not") + attribute(u"Namn", noteName) + u'>';
        noteOpen = true;
        openNote = noteName;
    }
    // The number is unique within its note and not in the whole export: it runs from 0, so the
    // third row gets 2, and CloseNote starts it over.
    text += QStringLiteral("<NotRad") + attribute(u"UnikID", QString::number(rowCounter++)) + attribute(u"RadNamn", rowName) +
            attribute(u"KopplingsRef", reference);
    if (!current.isEmpty())
        text += attribute(u"Saldo", current);
    if (!previous.isEmpty())
        text += attribute(u"SaldoFG", previous);
    text += attribute(u"IsSumma", sum ? u"1" : u"0") + attribute(u"IsDelSumma", partSum ? u"1" : u"0") + QStringLiteral("/>");
}

// May be called with nothing open, as happens for each rubric that gave no rows.
void CKopplingRefXmlWriter::CloseNote()
{
    if (noteOpen)
        text += QStringLiteral("</Not>");
    noteOpen = false;
    rowCounter = 0;
}

CRepVisitorXMLKopplingRef::CRepVisitorXMLKopplingRef(CReportCtrl& report, Statements& statements, CKopplingRefXmlWriter& writer,
                                                     const CRepTabell* replaced, CRepTabell* replacement, bool replacementRowLevel)
    : formulas(report, statements), writer(writer), replaced(replaced), replacement(replacement), replacementRowLevel(replacementRowLevel)
{}

// A note's amounts are computed as the printout computes them, its total closing on the statement rows that it is a note to. They
// stay in the report's unit, which the element names for every note.
void CRepVisitorXMLKopplingRef::VisitRub(CReportRub& rubric)
{
    // Rubrics nest, so the outer one's reference level, id and rubric are put aside here and
    // restored after the visit. Otherwise the outer rubric's remaining tables would be computed
    // and written as if they belonged to the inner one. A rubric without a setting of its own uses
    // cell level.
    const bool remembered = std::exchange(rowLevel, rubric.linkRowLevel.value_or(false));
    writer.SetNoteName(rubric.GetTitle(CReportRub::Title::Numbered));
    const QString outerDocId = std::exchange(formulas.docId, rubric.docId);
    const CReportRub* outer = std::exchange(formulas.rubric, &rubric);
    // Has to come before the base visit, since the tables in it are recalculated with these
    // totals.
    formulas.noteTotals.BeginNoteTotals(formulas.closing, rubric.docId, rubric.level);
    CRepVisitorAllData::VisitRub(rubric);
    formulas.docId = outerDocId;
    formulas.rubric = outer;
    rowLevel = remembered;
    writer.CloseNote();
}

void CRepVisitorXMLKopplingRef::VisitTable(CRepTabell& visited)
{
    // The table is recognised by its address, so `replaced` must point to the table in the
    // document itself and not to a copy. The replacement is recalculated in place, which changes
    // the caller's object.
    const bool replacing = replacement && &visited == replaced;
    CRepTabell& table = replacing ? *replacement : visited;
    const bool onRowLevel = replacing ? replacementRowLevel : rowLevel;
    // The formula context is shared by all tables of the walk, so what is prepared for this table
    // is cleared again right after its recalculation.
    PrepareChangesInEquityTotal(formulas, table);
    table.Recalculate(formulas);
    ClearChangesInEquityTotal(formulas);
    int currentColumn = -1, previousColumn = -1, currentColumns = 0, previousColumns = 0;
    // The last column of each year is remembered, along with how many there are. With a text
    // column followed by current, previous, current, previous, the columns become 3 and 4 and both
    // counts 2. Row level then uses columns 3 and 4, while cell level gets -1 for both, as neither
    // year has a single column to stand for the row.
    for (int column = 0; column < table.GetColumnCount(); ++column) {
        const QString year = table.GetColumnYear(column);
        if (SameId(year, columnYearTexts[0]))
            ++currentColumns, currentColumn = column;
        else if (SameId(year, columnYearTexts[1]))
            ++previousColumns, previousColumn = column;
    }
    for (int row = 0; row < table.GetRowCount(); ++row) {
        if (onRowLevel)
            WriteRowLevel(table, row, currentColumn, previousColumn);
        else
            WriteCellLevel(table, row, currentColumns == 1 ? currentColumn : -1, previousColumns == 1 ? previousColumn : -1,
                           currentColumns >= 2 && previousColumns >= 2);
    }
}

// Gives at most one element for a row, with the row's own reference. A row is skipped when its
// name, reference and both amounts are all empty; a reference alone is enough to write it.
void CRepVisitorXMLKopplingRef::WriteRowLevel(CRepTabell& table, int row, int currentColumn, int previousColumn)
{
    const CRepTabellRad& cells = *table.GetRow(row);
    const QString name = table.GetCellText(0, row);
    const QString current = CellAmount(table, currentColumn, row);
    const QString previous = CellAmount(table, previousColumn, row);
    if (!name.isEmpty() || !cells.linkReference.isEmpty() || !current.isEmpty() || !previous.isEmpty())
        writer.WriteRow(name, cells.linkReference, current, previous, cells.IsSumRow(), cells.IsPartSumRow());
}

void CRepVisitorXMLKopplingRef::WriteCellLevel(CRepTabell& table, int row, int currentColumn, int previousColumn, bool manyOfEach)
{
    const CRepTabellRad& cells = *table.GetRow(row);
    const QString name = table.GetCellText(0, row);
    bool referenced = false;
    // Each cell with a reference gives an element of its own, so a row with references in two
    // cells is written twice under the same name. The amount goes to the year of its column, and a
    // column of neither year gives a reference without an amount.
    for (int column = 0; column < cells.GetCellCount(); ++column) {
        const QString& reference = cells.GetCell(column)->linkRowReference;
        if (reference.isEmpty())
            continue;
        referenced = true;
        const QString year = table.GetColumnYear(column);
        const QString amount = CellAmount(table, column, row);
        writer.WriteRow(name, reference, SameId(year, columnYearTexts[0]) ? amount : QString(),
                        SameId(year, columnYearTexts[1]) ? amount : QString(), cells.IsSumRow(), cells.IsPartSumRow());
    }
    // A row that has given its references is not written again as a whole. Sum rows without
    // references are also dropped when both years have several columns, since no single amount
    // would be the row's.
    if (referenced || (manyOfEach && (cells.IsSumRow() || cells.IsPartSumRow())))
        return;
    const QString current = CellAmount(table, currentColumn, row);
    const QString previous = CellAmount(table, previousColumn, row);
    if (!name.isEmpty() || !current.isEmpty() || !previous.isEmpty())
        writer.WriteRow(name, {}, current, previous, cells.IsSumRow(), cells.IsPartSumRow());
}

// Kr leaves the switch and shares the last return with values outside the enumeration.
QString LinkReferenceUnitText(AmountUnit unit)
{
    switch (unit) {
    case AmountUnit::Kkr: return QStringLiteral("kkr");
    case AmountUnit::Mkr: return QStringLiteral("Mkr");
    case AmountUnit::Sek: return QStringLiteral("SEK");
    case AmountUnit::Euro: return QStringLiteral("Euro");
    case AmountUnit::HundredEuro: return QStringLiteral("H Euro");
    case AmountUnit::ThousandEuro: return QStringLiteral("T Euro");
    case AmountUnit::Tkr: return QStringLiteral("Tkr");
    case AmountUnit::Kr: break;
    }
    return QStringLiteral("kr");
}

QString ExportNoteRows(CReportCtrl& report, Statements& statements, const CRepTabell* replaced, CRepTabell* replacement, bool rowLevel)
{
    CKopplingRefXmlWriter writer;
    if (CReportDoc* doc = report.GetDataDoc()) {
        // Done before the walk, so that the rows are read from refreshed fields.
        report.RefreshFields();
        CRepVisitorXMLKopplingRef visitor(report, statements, writer, replaced, replacement, rowLevel);
        visitor.VisitDoc(*doc);
    }
    return writer.text;
}

QString ExportTableReferences(CReportCtrl& report, Statements& statements, const CRepTabell* replaced, CRepTabell* replacement,
                              bool rowLevel)
{
    const QString rows = ExportNoteRows(report, statements, replaced, replacement, rowLevel);
    const QString unit = EscapeXmlText(LinkReferenceUnitText(statements.books.closing.amountUnit));
    // The rows are joined with plus and not passed to arg, where a percent sign and digit in a row
    // name could be replaced. Without a document the outer element is still written, with nothing
    // in it.
    return QStringLiteral("<%1 Enhet='%2' XBRL='Nej'>").arg(exportElement, unit) + rows + QStringLiteral("</%1>").arg(exportElement);
}
