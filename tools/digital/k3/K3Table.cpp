// The table parts of a K3 document: the rubric, the columns, and the rows with their element names, sum markers and account formulas.
#include "Util/PUtil/values/Format.h"
#include "digital/k3/K3Columns.h"
#include "digital/k3/K3Headings.h"
#include "digital/k3/K3TemplateBuilder.h"
#include "digital/k3/K3Text.h"

using namespace k3;

namespace {

// Compared with document ids as well as part ids.
const QString equityPart = QStringLiteral("ForandringEgetKapitalAbstract");

// Rows whose amounts are of the opposite sign to their accounts.
bool IsSubtractedRow(const CK3DokumentRow& row)
{
    // The caption in the first cell must match in full, apart from case. A match puts the "-" into
    // the row's account formula.
    return IsOneOfNoCase(row.GetCell(0).Text,
                         {u"Realisationsresultat vid försäljning", u"Nedskrivningar", u"Årets avskrivningar", u"Årets nedskrivningar"});
}

// Columns from the fifth on get no width word.
QString CashFlowWidthWord(int column)
{
    switch (column) {
    case 0: return QStringLiteral("\\KKOLUMNBREDD \"50\" ");
    case 1: return QStringLiteral("\\KKOLUMNBREDD \"20\" ");
    case 2:
    case 3: return QStringLiteral("\\KKOLUMNBREDD \"15\" ");
    default: return {};
    }
}

// The texts that the changes in equity compute from the year's figures.
void AddEquityFormula(QString& value, QStringView cellId)
{
    // The formula is appended, so a sum marker that SumMarkerOfCell has already put into the value
    // stays in front of it.
    if (EqualsNoCase(cellId, u"ForandringEgetKapitalBalanseratResultatBalanserasNyRakning"))
        value += QStringLiteral("#Balanseras i ny räkning#");
    else if (EqualsNoCase(cellId, u"ForandringEgetKapitalAretsResultatBalanserasNyRakning"))
        value += QStringLiteral("#-Balanseras i ny räkning#");
    else if (EqualsNoCase(cellId, u"ForandringEgetKapitalAretsResultatAretsResultat"))
        value += QStringLiteral("#Årets resultat#");
    else if (EqualsNoCase(cellId, u"ForandringEgetKapitalBalanseratResultatErhallnaAktieagartillskott"))
        value += QStringLiteral("#B2093#-#BF2093#");
}

// The sum marker of an empty cell: a closing balance or a sum closes its group, or the table in its last row.
QString SumMarkerOfCell(const CK3DokumentCell& cell, const QString& singleId, bool lastRow)
{
    // Two deferred-tax ids count as grand totals whatever the type of their cell.
    const bool grandTotal = IsOneOfNoCase(cell.Type, {u"GrandSum", u"SumAllTables"}) ||
                            IsOneOfNoCase(cell.Id, {u"UppskjutenSkattefordran", u"UppskjutenSkatteskuld"});
    if (IsRevaluationOrAccruedIncomeElement(singleId))
        return QStringLiteral("#SUM#");
    // Tested before the plain grand total so that a cell can close both its group and the table:
    // type Sum with the id UppskjutenSkattefordran gives "#DELSUM##SUM#" in the middle of the
    // table, but "#SUM#" in the last row.
    if (EqualsNoCase(cell.Type, u"Sum"))
        return lastRow ? QStringLiteral("#SUM#") : grandTotal ? QStringLiteral("#DELSUM##SUM#") : QStringLiteral("#DELSUM#");
    if (grandTotal)
        return QStringLiteral("#SUM#");
    if (EndsWithNoCase(cell.Id, u"_Utgaende"))
        return lastRow ? QStringLiteral("#SUM#") : QStringLiteral("#DELSUM#");
    return {};
}

// The cells of a few tables that are computed from named values rather than from accounts.
void ApplyPartFormulas(QString& value, const QString& partId, const QString& singleId, const QString& cellId, int rowIndex, int column)
{
    // Runs on every cell after the sum markers, so a formula here can extend, replace or drop a
    // marker. Clearing the value for the effective tax table lets WriteTableRows go on to the
    // account formula, which it tries for empty values.
    if (column > 0 && EqualsNoCase(partId, u"Table_Kassaflodesanalys"))
        CashFlowFormula(value, singleId, column);
    else if (column > 0 && EqualsNoCase(partId, u"RedovisadEffektivSkattAbstract"))
        value.clear();
    // The key ratios and the employee figures replace the text of the definition in columns 1 and
    // 2; other columns keep theirs.
    if ((column == 1 || column == 2) && EqualsNoCase(partId, u"Flerarsoversikt2"))
        value = KeyRatioFormula(singleId, column);
    if ((column == 1 || column == 2) && EqualsNoCase(partId, u"Table_MedelantaletAnstallda"))
        value = EmployeeFormula(singleId, column);
    if (!EqualsNoCase(partId, equityPart))
        return;
    AddEquityFormula(value, cellId);
    if (column > 0) {
        constexpr int partialSumRow = 5;
        constexpr int lastMovementRow = 15;
        constexpr int shortestSumFormula = 20;
        // Row indexes count from 0 and include a skipped heading row, so a row added to or removed
        // from the equity table in the definition shifts both limits.
        if (rowIndex == partialSumRow)
            value += QStringLiteral("#DELSUM#");
        // The length tells a long formula from a short one: from row 16 on, "#Balanseras i ny
        // räkning#" with its 25 characters gets the sum marker, "#Årets resultat#" with 16 does
        // not.
        if (rowIndex > lastMovementRow && value.size() > shortestSumFormula)
            value += QStringLiteral("#SUM#");
    }
}

} // namespace

// Writes the rubric, unless the document's own serves the table, then the \TABELL line, the
// columns and the rows. The part is changed on the way, and its id and columns must be settled
// before the first line is written, since headings, keywords and formulas are chosen by them.
void CK3TemplateBuilder::WriteK3Table(QString& text, const CK3Dokument& document, CK3DokumentPart& part, bool sharedRubric, int pledgeMark,
                                      int depreciationLevel, int subRubricLevel)
{
    if (part.Id.isEmpty())
        part.TakeSubheader();
    const bool tuple = part.IsTuple();
    if (tuple)
        part.PrepareColumns();
    else if (!EqualsNoCase(document.Id, equityPart))
        part.CheckColumnTypes();

    if (!sharedRubric) {
        // Must come before the rubric, which prints the id and header that this call fills in.
        CompletePartHeader(document, part);
        bool hasAlternatives = false;
        // A table lies one level below its document, and deeper under open sub-rubrics: document
        // level 1 with a sub-rubric level and a depreciation level of 1 each gives \RUB4.
        const int level = document.Level + pledgeMark + depreciationLevel + subRubricLevel + 1;
        AppendK3Line(text, WriteK3Rubric(part.Id, part.Header, level, QStringLiteral("Table"), {}, hasAlternatives));
    }
    AppendK3Line(text, HasBlankPeriodHeadings(part.Id) ? QStringLiteral("\\TABELL \\INGENLINJE") : QStringLiteral("\\TABELL"));

    // Tuple tables have their own column lines and no rows from the definition, so the rest of
    // this method does not apply to them.
    if (tuple) {
        WriteTupleTable(text, document, part);
        return;
    }

    for (int column = 0; column < part.ColumnCount; ++column) {
        const QString period = part.GetColumnPeriod(column);
        // With mixed column types, the columns after the first are plain amounts headed by their
        // period. The first column still takes the general path below.
        if (column > 0 && !part.UniformColumnTypes) {
            AppendK3Line(text, QStringLiteral("\\KOLUMN \\BELOPP ") + FormatPeriodColumn(period, {}, part.Id, BalanceDateHeadings));
            continue;
        }
        const QString width = EqualsNoCase(document.Id, u"KassaflodesanalysAbstract") ? CashFlowWidthWord(column) : QString();
        QString heading;
        // When the part supplies no heading of its own, the period gives it, and the width word
        // follows the quoted text.
        if (!part.FirstColumnsHeading(width, heading, column))
            heading = FormatPeriodColumn(period, width, part.Id, BalanceDateHeadings);
        heading = StripYearPlaceholders(part.Id, heading);
        // In these two documents the first column is text and the others are amounts, whatever
        // keyword the part would give.
        const QString keyword = IsOneOfNoCase(document.Id, {equityPart, u"NotUppskjutenSkatt"})
                                    ? (column == 0 ? QStringLiteral("TEXT") : QStringLiteral("BELOPP"))
                                    : part.GetColumnKeyword(column);
        AppendK3Line(text, Format(u"\\KOLUMN \\%s %s", keyword, heading));
    }
    WriteTableRows(text, document, part);
}

// Writes the column lines, three rows for the user's entries and, where the part has one, a sum
// row. Column ids go on the column lines here, since the entry rows carry no element names.
void CK3TemplateBuilder::WriteTupleTable(QString& text, const CK3Dokument& document, CK3DokumentPart& part)
{
    for (int column = 0; column < part.ColumnCount; ++column) {
        const QString heading = part.GetColumnHeading(column);
        const QString columnId = part.GetColumnId(column);
        QString line = Format(u"\\KOLUMN \\%s \"%s\"", part.GetColumnKeyword(column), WrapEquityColumnHeading(part.Id, heading));
        AppendColumnWidth(part.Id, line, column);
        line = Format(u"%s \\TUPLEKOLUMNELEMENTNAMN \"%s\"", line, columnId);
        // The year is recognised from the column id or from a year placeholder in the heading, so
        // the test needs the heading as the part gives it, before wrapping.
        const bool currentYear =
            IsSplitPeriodCell(column, true, columnId) || ContainsNoCase(heading, u"#AKTÅRRR#") || ContainsNoCase(heading, u"#AktÅrBR#");
        const bool previousYear =
            IsSplitPeriodCell(column, false, columnId) || ContainsNoCase(heading, u"#FGÅRRR#") || ContainsNoCase(heading, u"#FgÅrBR#");
        // A column has one year: a heading that names both years is the current year's.
        if (currentYear)
            line += QStringLiteral(" \\ARINFO \"A\"");
        else if (previousYear)
            line += QStringLiteral(" \\ARINFO \"F\"");
        AppendK3Line(text, line);
    }

    const QString emptyCells = QStringLiteral("\"\" ").repeated(part.ColumnCount);
    // The row for auditors' fees is fixed at four cells, with account 6420 for the current year in
    // the third and for the previous year in the fourth. Other documents get one empty cell for
    // each column.
    AppendK3Line(text, QStringLiteral("\\RAD ") + (EqualsNoCase(document.Id, u"NotErsattningRevisorer")
                                                       ? QStringLiteral("\"\" \"\" \"#B6420#\" \"#BF6420#\"")
                                                       : emptyCells));
    AppendK3Line(text, QStringLiteral("\\RAD ") + emptyCells);
    AppendK3Line(text, QStringLiteral("\\RAD ") + emptyCells);

    if (!part.HasSumRow)
        return;
    const bool deferredTax = IsOneOfExact(
        part.SumRowId, {u"UppskjutenSkattSkillnaderUppskjutenSkattefordran", u"UppskjutenSkattSkillnaderUppskjutenSkatteskuld"});
    QString sumRow = Format(u"\"%s\" \\CELLELEMENTNAMN \"\"", SumRowCaption(part.Id));
    // The caption fills the first column, so index 0 here is the table's second column. With four
    // columns and deferred tax, indexes 0 and 2 stay empty and the single "#SUM#" lands in the
    // third column.
    for (int column = 0; column < part.ColumnCount - 1; ++column) {
        if ((column == 0 || column == 2) && deferredTax)
            sumRow += QStringLiteral(" \"\" \\CELLELEMENTNAMN \"\" ");
        else
            sumRow += Format(u" \"#SUM#\" \\CELLELEMENTNAMN \"%s\" ", part.SumRowId);
    }
    AppendK3Line(text, QStringLiteral("\\RAD ") + sumRow);
}

// Builds the placeholder for the balance of the accounts tied to the key, or nothing if there are
// none. The parts come in a fixed order: F for the previous year, ! for a listed cost row, - for a
// subtracted row, then the accounts. Account 7830 in a subtracted row of the previous year gives
// "#BF-7830#".
QString CK3TemplateBuilder::AccountFormula(const CK3DokumentPart& part, const CK3DokumentRow& row, const QString& key, int column)
{
    bool openingBalance = false;
    QString accounts = LookupAccounts(ElementAccounts, key, openingBalance);
    bool previousYear = EqualsNoCase(part.GetColumnPeriod(column), u"YearMinusOne");
    // An opening balance is last year's closing one; the previous year's column has none.
    if (openingBalance) {
        if (previousYear)
            accounts.clear();
        else
            previousYear = true;
    }
    // Compressed after the opening-balance step, so a list cleared there ends in the empty result
    // below.
    accounts = intervals.CompressAccountList(accounts);
    if (accounts.isEmpty())
        return {};
    return Format(u"#B%s%s%s%s#", previousYear ? u"F" : u"", row.IsListedCostRow() ? u"!" : u"", IsSubtractedRow(row) ? u"-" : u"",
                  accounts);
}

// Turns each row into one \RAD line. A cell's value is settled in steps, and their order matters:
// text, sum marker, part formula and finally the account formula, which is tried only while the
// value is still empty.
void CK3TemplateBuilder::WriteTableRows(QString& text, const CK3Dokument& document, const CK3DokumentPart& part)
{
    // A part without an id carries on with the sub-rubric state of the table before it.
    if (!part.Id.isEmpty())
        tableState.Reset();
    const bool equity = EqualsNoCase(part.Id, equityPart);
    const int lastRow = part.RowCount - 1;
    for (int rowIndex = 0; rowIndex < part.RowCount; ++rowIndex) {
        // A copy, because the id may be cleared below while the part stays as it is.
        CK3DokumentRow row = part.Rows[rowIndex];
        bool headingRow = ContainsNoCase(row.RowType, u"Header");
        // A heading in the first row is left out, as the \KOLUMN lines have already given the
        // headings.
        if (headingRow && rowIndex == 0)
            continue;

        bool groupHead = false;
        if (EqualsNoCase(row.GetSingleId(), u"SpecifikationFormansbestamdaPlanerRedovisadeEnligtIAS")) {
            // The row becomes a group heading without an element. The single id is read again
            // below, after the clearing.
            row.ClearId();
            groupHead = true;
        }
        // With several ids, each cell names its own element; otherwise one \ELEMENTNAMN stands for
        // the whole row.
        const bool severalIds = row.NoSingleId || equity;
        const QString singleId = row.GetSingleId();

        QString line = row.IsPercentRow() ? QStringLiteral("\\RAD \\INGÅREJISUMMA ") : QStringLiteral("\\RAD ");
        if (!severalIds) {
            // Reset before the marks are read, so that a closing balance or sum is not marked as
            // part of the group it ends.
            if (EndsWithNoCase(singleId, u"_Utgaende") || ContainsNoCase(row.RowType, u"Sum"))
                tableState.Reset();
            // Read before this row opens a group itself: the first group heading gets \DELRUBRIK
            // alone, one inside an open group gets \UNDERDELRUBRIK as well.
            QString marks = tableState.IsSubRubricOpen() ? QStringLiteral(" \\UNDERDELRUBRIK") : QString();
            if (EndsWithNoCase(singleId, u"Abstract") || groupHead) {
                marks += QStringLiteral(" \\DELRUBRIK");
                tableState.SetSubRubricOpen();
            }
            line = Format(u"%s\\ELEMENTNAMN \"%s\"%s ", line, singleId, marks);
        }

        // Declared outside the cell loop, so once a cell sets a flag, the later cells of the row
        // get the decimal word too.
        bool oneDecimal = false;
        bool twoDecimals = false;
        for (int column = 0; column < row.CellCount; ++column) {
            CK3DokumentCell cell = row.GetCell(column);
            if (column > 0) {
                if (!severalIds && EqualsNoCase(singleId, u"MedelantaletAnstallda") && EqualsNoCase(document.Id, u"Flerarsoversikt"))
                    oneDecimal = true;
                if (!headingRow) {
                    const QString keyword = part.GetColumnKeyword(column);
                    // The word is needed where the cell's type differs from its column's keyword;
                    // a TAL1 cell in a TAL1 column adds none.
                    oneDecimal = oneDecimal || (EqualsNoCase(cell.Type, u"TAL1") && keyword != u"TAL1");
                    twoDecimals = twoDecimals || (EqualsNoCase(cell.Type, u"DECIMALVALUE") && keyword != u"TAL2");
                }
            }

            QString value = WrapRowText(cell.Text);
            if (column == 0 && EqualsNoCase(singleId, u"Bokslutsdispositioner"))
                value = QStringLiteral("Summa bokslutsdispositioner");
            // Recorded under the rubric written last, and before markers and formulas change the
            // caption.
            if (!cell.Description.isEmpty())
                RecordElementPair(lastRubricId, singleId, value, cell.Description, pairs);
            if (cell.CellContentType == u"Formula" && !row.NoSingleId)
                SumMarker(singleId, value);
            if (row.HasPlaceholder && column > 0 && !cell.HasPlaceholderColumn())
                cell.Id = row.Id;
            const bool deferredTaxTotal = IsOneOfNoCase(cell.Id, {u"UppskjutenSkattefordran", u"UppskjutenSkatteskuld"});
            // Emptying a deferred-tax total makes the next step give it a sum marker instead of
            // its text.
            if ((headingRow && value.contains(u'#')) || deferredTaxTotal)
                value.clear();

            if (value.isEmpty())
                value = SumMarkerOfCell(cell, singleId, rowIndex == lastRow);
            ApplyPartFormulas(value, part.Id, singleId, cell.Id, rowIndex, column);

            // The first cell with a value makes a heading row a row of values.
            if (headingRow && !value.isEmpty())
                headingRow = false;

            // A note reference stays empty rather than showing an account balance.
            if (value.isEmpty() && !EqualsNoCase(cell.Type, u"NoteReference"))
                value = AccountFormula(part, row, severalIds ? cell.Id : singleId, column);

            value = TrimmedLeft(value);
            QString decimalWords;
            if (oneDecimal)
                decimalWords += QStringLiteral(" \\TAL1");
            if (twoDecimals)
                decimalWords += QStringLiteral(" \\TAL2");
            // Checks the line written so far, so it affects the cells after the caption. It must
            // follow TrimmedLeft, which would remove the blank again.
            if (value.isEmpty() &&
                (ContainsNoCase(line, u"\"Uppskjuten skatteskuld\"") || ContainsNoCase(line, u"\"Uppskjuten skattefordran\"")))
                value = QStringLiteral(" ");
            line = severalIds ? Format(u"%s \"%s\" \\CELLELEMENTNAMN \"%s\"", line, value, cell.Id)
                              : Format(u"%s \"%s\"%s", line, value, decimalWords);
        }
        // A heading row is dropped if no cell had a value before the account formulas were tried.
        if (!headingRow)
            AppendK3Line(text, line);
    }
}
