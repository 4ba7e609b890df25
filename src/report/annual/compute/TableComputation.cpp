#include "report/annual/compute/TableComputation.h"

#include "Util/PUtil/values/PDate.h"
#include "Util/PUtil/values/StrUtil.h"
#include "closing/model/ClosingSettings.h"
#include "report/annual/compute/AmountFormula.h"
#include "report/annual/compute/Expression.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/DividendProposal.h"
#include "report/annual/model/DocIds.h"

using namespace Qt::StringLiterals;

namespace {

bool IsAmountKind(std::optional<CellKind> kind)
{
    return kind == CellKind::Amount || kind == CellKind::AmountSum;
}

// The sum that a cell of last year's column stands for, as "#BF!1220..1229# // #SUM#" does: the formula gives last year's closing
// balance, which the column's rows add up to, and the next year moves the sum into the column.
std::optional<QString> CommentedSumMarker(QStringView text)
{
    const qsizetype comment = FindFormulaComment(text);
    if (comment < 0)
        return std::nullopt;
    const QStringView marker = TrimmedView(text.mid(comment + 2));
    return IsColumnSumMarker(marker) ? std::optional(marker.toString()) : std::nullopt;
}

// A sum, or a cell that stands for one.
bool ClosesASum(QStringView text)
{
    return IsColumnSumMarker(text) || CommentedSumMarker(text);
}

bool ClosesAPartSum(QStringView text)
{
    const std::optional<QString> marker = CommentedSumMarker(text);
    return SameId(marker ? QStringView(*marker) : TrimmedView(text), partSumMarker);
}

// The cash flow statement, on paper and in a digital report.
bool IsCashFlowDocId(QStringView docId)
{
    return IsOneOfIds(docId, {u"S0600", u"KassaflodesanalysAbstract"});
}

bool RoundsToWholeUnits(std::optional<CellKind> kind)
{
    return IsAmountKind(kind) || kind == CellKind::Number0;
}

CNum6 RoundByKind(const CNum6& number, std::optional<CellKind> kind)
{
    if (number.IsEmpty() || number.IsInvalid())
        return number;
    if (IsAmountKind(kind) || kind == CellKind::Number0)
        return CNum0Rounded(number);
    if (kind == CellKind::Number1)
        return CNum1Rounded(number);
    return kind == CellKind::Number2 ? CNum6(CNum2Rounded(number)) : number;
}

QString NumberText(const CNum6& number, std::optional<CellKind> kind, char16_t decimalMark = usualSeparator)
{
    return RoundByKind(number, kind)
        .ToText(kind == CellKind::Number2 ? NumberMode::GroupedMinTwo : NumberMode::GroupedTrimmed, decimalMark);
}

// Empty for anything that is no number, such as a word or the zero text.
CNum6 NumberOf(const QString& text, std::optional<CellKind> kind)
{
    const CNum6 number = kind == CellKind::Text || kind == CellKind::NumberText ? CNum6::FromText(text) : EvaluateExpression(text);
    return number.IsInvalid() ? CNum6::Empty() : number;
}

// The balance sheet's rows that a cell repeats. A digital report names a cell by its fact, which K3 marks as an opening or a closing
// balance ("Aktiekapital_Ingaende"); the balance sheet names the row without the mark.
QString BalanceSheetElementsOf(const CRepTabellCell& cell)
{
    QStringList elements = cell.elementName.split(u',');
    for (QString& element : elements)
        for (const QStringView ending : {u"_Ingaende", u"_Utgaende"})
            if (element.trimmed().endsWith(ending, Qt::CaseInsensitive))
                element = element.trimmed().chopped(ending.size());
    return elements.join(u',');
}

void AddUnlessEmpty(CNum& sum, const CNum& number)
{
    if (!number.IsEmpty())
        sum += number;
}

} // namespace

bool IsRowSumMarker(QStringView text)
{
    return SameId(TrimmedView(text), rowSumMarker);
}

bool IsColumnSumMarker(QStringView text)
{
    return IsOneOfIds(TrimmedView(text), {sumMarker, partSumMarker});
}

bool ShowsEmployeeCount(QStringView cellText)
{
    return std::ranges::any_of(std::initializer_list<QStringView>{u"#Antal anst", u"#Antal kvinnor", u"#Antal män"},
                               [&](QStringView field) { return cellText.contains(field, Qt::CaseInsensitive); });
}

// One field and nothing around it, as the templates give what is carried forward: the program takes the proposal's other rows off
// it. Arithmetic that the user wrote around the field is the user's own, such as a dividend already taken off.
bool IsBareField(QStringView text)
{
    const QStringView trimmed = TrimmedView(text);
    return trimmed.size() > 2 && trimmed.startsWith(u'#') && trimmed.endsWith(u'#') && trimmed.count(u'#') == 2;
}

bool IsNumberKind(std::optional<CellKind> kind)
{
    using enum CellKind;
    return IsAmountKind(kind) || kind == Number || kind == NumberSum || kind == Number0 || kind == Number1 || kind == Number2;
}

QString FormatNumberText(const QString& text, std::optional<CellKind> kind, char16_t decimalMark)
{
    const CNum6 number = CNum6::FromText(text);
    return number.IsEmpty() || number.IsInvalid() ? QStringLiteral("0") : NumberText(number, kind, decimalMark);
}

QString GetCellKindCaption(CellKind kind)
{
    using enum CellKind;
    static const QMap<CellKind, QString> captions = {{Text, "Text"},
                                                     {Number, "Tal"},
                                                     {NumberSum, "Tal"},
                                                     {Amount, "Belopp ingen decimal"},
                                                     {AmountSum, "Belopp ingen decimal"},
                                                     {Number0, "Tal ingen decimal"},
                                                     {Number1, "Tal 1 decimal"},
                                                     {Number2, "Tal 2 decimaler"},
                                                     {NumberText, "TalText"},
                                                     {NoteRef, "NotRef"},
                                                     {Date, "Datum"},
                                                     {ChoiceList, "Lista med val"}};
    return captions.value(kind);
}

void CRepTabell::Recalculate(FormulaContext& formulas)
{
    TableComputation(*this, formulas).Recalculate();
}

// A cell that refers to another may stand before it, as this year's opening balance before last year's closing balance: such a table
// is computed again until its values hold, which a short chain of references soon does. Cells that refer to each other in a circle
// never hold: they would show another amount at every computation, so they show "#", as a value that cannot be computed does.
void TableComputation::Recalculate()
{
    constexpr int mostPasses = 10;
    const int passes = table.RefersToCells() ? mostPasses : 1;
    const auto values = [this] {
        QStringList values;
        for (const CRepTabellRad& row : table.Rows())
            for (const CRepTabellCell& cell : row.Cells())
                values << cell.value;
        return values;
    };
    QStringList before;
    bool hold = true;
    for (int pass = 0; pass < passes; ++pass) {
        before = values();
        ComputeCells();
        hold = values() == before;
        if (hold)
            break;
    }
    if (!hold && passes > 1) {
        qsizetype index = 0;
        for (CRepTabellRad& row : table.Rows())
            for (CRepTabellCell& cell : row.Cells())
                if (cell.value != before[index++])
                    cell.value = QStringLiteral("#");
    }
    formulas.ReferToCells(nullptr);
}

FormulaContext& TableComputation::FormulasOf(int column)
{
    formulas.ReferToCells(&table, column);
    return formulas;
}

void TableComputation::ComputeCells()
{
    formulas.roundingNotes.clear();
    int blockStart = 0;
    for (int row = 0; row < table.GetRowCount(); ++row) {
        if (table.GetRow(row)->newSum)
            blockStart = row;
        for (int column = 0; column < table.GetRow(row)->GetCellCount(); ++column)
            table.GetCell(column, row)->value = ComputeCell(column, row, blockStart);
    }
}

QString TableComputation::GetWorkingText(int column, int row)
{
    const CRepTabellCell& cell = *table.GetCell(column, row);
    QString text = TrimmedRight(cell.text.swedish);
    const bool sameInBothLanguages =
        table.GetCellKind(column, row) == CellKind::NoteRef || IsNumberText(text) || (text.contains(u'#') && cell.text.english.isEmpty());
    if (formulas.language == Language::English && !sameInBothLanguages)
        text = TrimmedRight(cell.text.english);

    const QString year = table.GetColumnYear(column);
    if (IsDigitalK3Report(formulas.closing) && !year.isEmpty()) {
        QString name = table.GetRow(row)->elementName;
        if (name.isEmpty())
            name = cell.elementName.isEmpty() ? table.GetColumn(column)->tupleElementName : cell.elementName;
        const QString value = FormatCellValue(FormulasOf(column).ExpandFields(text), column, row, AmountScale::ReportUnit);
        formulas.noteTotals.CollectNoteTotalRow(name, value, SameId(year, columnYearTexts[0]) ? Year::Current : Year::Previous, text);
    }
    return text;
}

QString TableComputation::ComputeCell(int column, int row, int blockStart)
{
    const QString text = GetWorkingText(column, row);
    if (text.isEmpty())
        return {};
    const auto formatSum = [&](const CNum6& sum) {
        return FormatCellValue(sum.ToText(NumberMode::GroupedTrimmed), column, row, AmountScale::ReportUnit);
    };
    if (SameId(text, sumMarker))
        return formatSum(ComputeColumnSum(column, blockStart, row));
    if (SameId(text, partSumMarker))
        return formatSum(ComputeColumnSum(column, FindPartSumStart(column, row, blockStart), row));
    if (SameId(text, rowSumMarker))
        return formatSum(ComputeRowSum(row, column));
    const QString expanded = FormulasOf(column).ExpandFields(text);
    if (expanded == u"0-0")
        return {};
    QString computed = FormatCellValue(expanded, column, row, AmountScale::WholeUnits);
    if (const std::optional<CNum6> transfer = GetPrintedTransfer(column, row, NumberOf(computed, table.GetCellKind(column, row))))
        computed = FormatCellValue(transfer->ToText(NumberMode::GroupedTrimmed), column, row, AmountScale::ReportUnit);
    if (const std::optional<CNum6> proposed = ProposedAbove(column, row)) {
        const CNum6 rest = NumberOf(computed, table.GetCellKind(column, row)) - *proposed;
        computed = FormatCellValue(rest.ToText(NumberMode::GroupedTrimmed), column, row, AmountScale::ReportUnit);
    }
    std::optional<CNum6> printed = GetAsPrinted(column, row);
    if (!printed)
        printed = GetOverviewFigureAsPrinted(column, row);
    if (!printed)
        printed = GetOperatingResultAsPrinted(column, row);
    if (!printed)
        printed = GetClosingOfMovements(column, row);
    if (printed && IsRoundingGap(*printed - NumberOf(computed, table.GetCellKind(column, row))))
        computed = FormatCellValue(printed->ToText(NumberMode::GroupedTrimmed), column, row, AmountScale::ReportUnit);
    if (const std::optional<QString> marker = CommentedSumMarker(text))
        return CloseCommentedSum(column, SameId(*marker, sumMarker) ? blockStart : FindPartSumStart(column, row, blockStart), row,
                                 computed);
    return computed;
}

// Last year's closing balance, as its formula gives it or as the balance sheet prints it, is the sum of the column's rows above it as
// printed: the rounding difference goes to them as to a sum's, and where none can take it the cell shows what they add up to, as a sum
// does.
QString TableComputation::CloseCommentedSum(int column, int firstRow, int sumRow, const QString& computed)
{
    const std::optional<CellKind> kind = table.GetCellKind(column, sumRow);
    CNum6 closing = NumberOf(computed, kind);
    if (!IsAmountKind(kind) || closing.IsEmpty())
        return computed;
    QString value = computed;
    if (const std::optional<CNum6> printed = GetStatementTotal(column, sumRow); printed && IsRoundingGap(*printed - closing)) {
        closing = *printed;
        value = FormatCellValue(printed->ToText(NumberMode::GroupedTrimmed), column, sumRow, AmountScale::ReportUnit);
    }
    Sum sum;
    for (int row = firstRow; row < sumRow; ++row)
        if (!table.GetRow(row)->notInSum && !ClosesASum(table.GetCellText(column, row)))
            AddCell(sum, column, row);
    if (sum.shown.IsEmpty())
        return value;
    const CNum6 difference = closing - sum.shown;
    if (difference.IsZero() || !IsRoundingOfRows(difference, SummedRowsUpwards(column, firstRow, sumRow).size()))
        return value;
    const int targetRow = ChooseRoundingTarget(column, SummedRowsUpwards(column, firstRow, sumRow), difference);
    if (targetRow < 0 && GetStatementTotal(column, sumRow) && GiveDifferenceAbovePartSums(column, firstRow, sumRow, difference))
        return value;
    if (targetRow < 0)
        return FormatCellValue(sum.shown.ToText(NumberMode::GroupedTrimmed), column, sumRow, AmountScale::ReportUnit);
    GiveDifference(column, firstRow, sumRow, targetRow, difference);
    return value;
}

// The cash flow statement begins at the operating result as the income statement prints it, with the unit of rounding that the
// statement may have put on one of its posts, in both years.
std::optional<CNum6> TableComputation::GetOperatingResultAsPrinted(int column, int row)
{
    const std::optional<int> yearsBack = table.GetColumn(column)->GetYearsBack();
    if (!IsCashFlowDocId(formulas.docId) || !SameId(TrimmedView(table.GetCellText(0, row)), u"Rörelseresultat") ||
        !IsAmountKind(table.GetCellKind(column, row)) || (yearsBack != 0 && yearsBack != 1))
        return std::nullopt;
    return formulas.GetIncomeRowsAsPrinted(u"Rorelseresultat", yearsBack == 0 ? Year::Current : Year::Previous);
}

// A closing balance outside the column's sums, as a fixed asset's closing write-downs beside its carrying amount, is its opening and the
// movements below it as they print: an opening of 0 and write-downs of -350 000 kr, which took the unit of rounding in Mkr, close at
// -1, where the row showed 0 under the -1. The row of the opening, or none where the row closes no such movements.
std::optional<int> TableComputation::OpeningOfMovements(int column, int row) const
{
    const QStringView caption = TrimmedView(table.GetCellText(0, row));
    const QStringView closing = u"Utgående ";
    if (!table.GetRow(row)->notInSum || !IsAmountKind(table.GetCellKind(column, row)) || !caption.startsWith(closing, Qt::CaseInsensitive))
        return std::nullopt;
    const QString opening = u"Ingående "_s + caption.sliced(closing.size()).toString();
    for (int above = row - 1; above >= 0; --above) {
        if (ClosesASum(table.GetCellText(column, above)) || table.GetRow(above)->notInSum ||
            !IsAmountKind(table.GetCellKind(column, above)))
            return std::nullopt;
        if (SameId(TrimmedView(table.GetCellText(0, above)), opening))
            return above;
    }
    return std::nullopt;
}

std::optional<CNum6> TableComputation::GetClosingOfMovements(int column, int row) const
{
    const std::optional<int> opening = OpeningOfMovements(column, row);
    if (!opening)
        return std::nullopt;
    CNum6 shown;
    for (int above = *opening; above < row; ++above)
        AddUnlessEmpty(shown, NumberOf(table.GetCellValue(column, above), table.GetCellKind(column, above)));
    return shown.IsEmpty() ? std::nullopt : std::optional(shown);
}

// The multi-year overview gives net sales, the result after financial items and the balance sheet total of the two years that the
// statements show as they print them, with the rounding difference that a statement put on its row, where its key figure in kronor,
// rounded by itself, would be a unit off.
std::optional<CNum6> TableComputation::GetOverviewFigureAsPrinted(int column, int row)
{
    const QStringView text = TrimmedView(table.GetCellText(column, row));
    if (!IsOneOfIds(formulas.docId, {u"S0110", u"S1997", u"Flerarsoversikt", u"Flerarsoversikt2"}) ||
        !IsAmountKind(table.GetCellKind(column, row)) || text.size() < 3 || !text.startsWith(u'#') || !text.endsWith(u'#'))
        return std::nullopt;
    QStringView figure = text.mid(1, text.size() - 2);
    const QString lastYears = PreviousYearCaption(QString());
    const bool lastYear = figure.endsWith(lastYears);
    if (lastYear)
        figure.chop(lastYears.size());
    return formulas.GetStatementFigureAsPrinted(figure, lastYear ? Year::Previous : Year::Current);
}

// A cell in a column of this year that names the balance sheet's elements shows them as the balance sheet prints them, where the two
// differ by rounding only: last year's closing balance for an opening balance (FGSTÄMAVNOT), this year's otherwise (STÄMAVNOT). One
// that names a result of the income statement, as the tax note's result before tax, shows it as the income statement prints it, in
// last year's column (FGSTÄMAVNOT) too.
std::optional<CNum6> TableComputation::GetAsPrinted(int column, int row) const
{
    const CRepTabellCell* cell = table.GetCell(column, row);
    if (!RepeatsBalanceSheet(column, row))
        return std::nullopt;
    const std::optional<int> yearsBack = table.GetColumn(column)->GetYearsBack();
    const QString elements = BalanceSheetElementsOf(*cell);
    if (yearsBack == 1 && cell->checkPreviousYearAgainstNote)
        return formulas.GetIncomeRowsAsPrinted(elements, Year::Previous);
    if (yearsBack != 0)
        return std::nullopt;
    const Year year = cell->checkPreviousYearAgainstNote ? Year::Previous : Year::Current;
    if (std::optional<CNum6> balance = formulas.GetBalanceRowsAsPrinted(elements, year))
        return balance;
    return cell->checkAgainstNote ? formulas.GetIncomeRowsAsPrinted(elements, Year::Current) : std::nullopt;
}

bool TableComputation::RepeatsBalanceSheet(int column, int row) const
{
    const CRepTabellCell* cell = table.GetCell(column, row);
    return cell && !cell->elementName.isEmpty() && (cell->checkPreviousYearAgainstNote || cell->checkAgainstNote) &&
           IsAmountKind(table.GetCellKind(column, row));
}

// The total of women and men is a number employed too, printed as 0 where none are given, as its rows are.
bool TableComputation::ShowsEmployees(int column, int row) const
{
    const QString text = table.GetCellText(column, row);
    if (ShowsEmployeeCount(text))
        return true;
    if (!ClosesASum(text))
        return false;
    for (int above = row - 1; above >= 0 && !ClosesASum(table.GetCellText(column, above)); --above)
        if (ShowsEmployeeCount(table.GetCellText(column, above)))
            return true;
    return false;
}

int TableComputation::FindPartSumStart(int column, int row, int blockStart) const
{
    while (row > blockStart && !table.IsInterestSubheadingRow(row - 1) && !ClosesASum(table.GetCellText(column, row - 1)))
        --row;
    return row;
}

QString TableComputation::FormatCellValue(const QString& text, int column, int row, AmountScale scale) const
{
    const std::optional<CellKind> kind = table.GetCellKind(column, row);
    if (kind == CellKind::Date)
        return CPDateEx(text).ToString();
    if (kind == CellKind::NoteRef)
        return text.isEmpty() ? text : formulas.report.GetNoteManager().GetNoteNumberText(text);
    if (!IsNumberKind(kind))
        return text;
    QString evaluated = EvaluateExpressionText(text);
    if (IsAmountKind(kind))
        return formulas.GetReportUnit().FormatAmountText(evaluated, scale);
    const CNum6 number = CNum6::FromText(evaluated);
    if (number.IsEmpty() || number.IsInvalid())
        return evaluated;
    if (number.IsZero() && ShowsEmployees(column, row))
        return QStringLiteral("0");
    return number.IsZero() ? formulas.zeroText.Held(formulas.closing) : NumberText(number, kind);
}

void TableComputation::AddCell(Sum& sum, int column, int row)
{
    const QString text = table.GetCellText(column, row);
    if (IsBlank(text))
        return;
    const std::optional<CellKind> kind = table.GetCellKind(column, row);
    const CNum6 shown = NumberOf(table.GetCellValue(column, row), kind);
    AddUnlessEmpty(sum.shown, shown);
    // Another sum counts as it is shown, and is in the report unit already.
    if (IsColumnSumMarker(text) || IsRowSumMarker(text))
        return AddUnlessEmpty(sum.exact, shown);
    const CNum6 exact = NumberOf(FormulasOf(column).EvaluateAmountFormula(text).exact, kind);
    AddUnlessEmpty(sum.exact, IsAmountKind(kind) ? formulas.GetReportUnit().ToReportUnit6(exact) : exact);
    if (const std::optional<CNum6> proposed = ProposedAbove(column, row))
        sum.exact -= *proposed;
}

// What the board proposes to carry forward is what is available less what the rows of the proposal above it take, such as a
// dividend, so that the proposal adds up to what the meeting disposes of. The amounts above are typed, and counted as shown. An
// amount typed over the formula, or a formula with the user's own arithmetic, stays as written, and the closing check names a
// proposal that then does not add up.
std::optional<CNum6> TableComputation::ProposedAbove(int column, int row) const
{
    if (!IsAppropriationDocId(formulas.docId) || !IsCarriedForwardRow(*table.GetRow(row)) || !IsBareField(table.GetCellText(column, row)))
        return std::nullopt;
    CNum6 proposed;
    bool any = false;
    for (int above = row - 1; above >= 0; --above) {
        const CRepTabellRad& other = *table.GetRow(above);
        const QString text = table.GetCellText(column, above);
        if (!other.notInSum && !IsBlank(text) && !IsColumnSumMarker(text) && IsAmountKind(table.GetCellKind(column, above)))
            if (const CNum6 shown = NumberOf(table.GetCellValue(column, above), CellKind::Number); !shown.IsEmpty()) {
                proposed += shown;
                any = true;
            }
        if (other.newSum)
            break;
    }
    return any ? std::optional(proposed) : std::nullopt;
}

CNum6 TableComputation::ComputeColumnSum(int column, int firstRow, int sumRow)
{
    Sum sum;
    for (int row = firstRow; row < sumRow; ++row)
        if (!table.GetRow(row)->notInSum && !ClosesASum(table.GetCellText(column, row)))
            AddCell(sum, column, row);
    CNum6 rounded = RoundByKind(sum.exact, table.GetCellKind(column, sumRow - 1));
    std::optional<CNum6> printed = GetStatementTotal(column, sumRow);
    if (!printed)
        printed = GetSameStatementTotal(column, sumRow, sum.exact);
    if (printed && IsRoundingGap(*printed - rounded))
        rounded = *printed;
    const std::optional<CNum6> flow = GetFlowBetweenBalances(column, sumRow, sum.exact);
    if (flow && (flow->IsZero() || IsRoundingGap(*flow - rounded)))
        rounded = *flow;
    const CNum6 difference = rounded - sum.shown;
    if (difference.IsZero())
        return rounded;
    if (flow) {
        if (!IsRoundingGap(difference))
            return sum.shown;
        MoveRoundingIntoFlows(column, firstRow, sumRow, difference);
        return rounded;
    }
    // Rounding moves each row by half a unit at most, and a statement's total by a unit or two more. A larger difference is no
    // rounding but a row computed before a cell that it refers to, as the cost before the revaluations below it: the table is
    // computed again until its cells hold, and until then the total is what its rows show, which no row may take the gap of.
    if (!IsRoundingOfRows(difference, SummedRowsUpwards(column, firstRow, sumRow).size()))
        return sum.shown;
    const int targetRow = FindRoundingTarget(column, firstRow, sumRow, difference);
    if (targetRow < 0 && printed && GiveDifferenceAbovePartSums(column, firstRow, sumRow, difference))
        return rounded;
    if (targetRow < 0)
        return sum.shown;
    const CRepTabellCell* target = table.GetCell(column, targetRow);
    if (RepeatsBalanceSheet(column, sumRow) && !target->takesRoundingDifference)
        formulas.roundingNotes.append({{table.GetCellText(0, targetRow), table.GetRow(targetRow)->GetCell(0)->text.english},
                                       {ColumnName(column, Language::Swedish), ColumnName(column, Language::English)},
                                       difference});
    GiveDifference(column, firstRow, sumRow, targetRow, difference);
    return rounded;
}

// A cell chosen for the difference takes all of it, as a statement's chosen row does. Otherwise a difference of several units goes one
// unit to each of the rows that rounding moved furthest the other way, so that no row shows more than a unit from its amount.
void TableComputation::GiveDifference(int column, int firstRow, int sumRow, int targetRow, const CNum6& difference)
{
    const bool spread = !table.GetCell(column, targetRow)->takesRoundingDifference && !RepeatsBalanceSheet(column, sumRow) &&
                        Abs(difference) > CNum6(1) && RoundsToWholeUnits(table.GetCellKind(column, sumRow));
    if (!spread)
        return AddToCell(column, targetRow, sumRow, difference);
    const CNum6 unit(difference > CNum6(0) ? 1 : -1);
    std::vector<int> rows = SummedRowsUpwards(column, firstRow, sumRow);
    CNum6 left = difference;
    for (int row = targetRow; row >= 0 && Abs(left) >= CNum6(1); row = ChooseRoundingTarget(column, rows, unit)) {
        AddToCell(column, row, sumRow, unit);
        left -= unit;
        std::erase(rows, row);
    }
    if (!left.IsZero())
        AddToCell(column, targetRow, sumRow, left);
}

// A total that is the statement's figure, where no row below the column's last part sum can take the difference, as a fixed asset's
// note whose write-downs are empty, leaves it on a row above, and on each part sum that holds the row: a receivable of 408 000 kr
// acquired this year, which the balance sheet in Mkr prints as 1, shows acquisitions, closing cost and carrying amount of 1, where
// the note printed 0, - and -.
bool TableComputation::GiveDifferenceAbovePartSums(int column, int firstRow, int sumRow, const CNum6& difference)
{
    std::vector<int> rows;
    for (int row = sumRow - 1; row >= firstRow; --row) {
        const CRepTabellCell* cell = table.GetCell(column, row);
        if (!cell)
            return false;
        if (!IsBlank(cell->text.swedish) && !ClosesASum(cell->text.swedish) && !table.GetRow(row)->notInSum)
            rows.push_back(row);
    }
    const int target = ChooseRoundingTarget(column, rows, difference);
    if (target < 0)
        return false;
    AddToCell(column, target, sumRow, difference);
    for (int row = target + 1; row < sumRow; ++row)
        if (ClosesAPartSum(table.GetCellText(column, row)) && FindPartSumStart(column, row, firstRow) <= target)
            AddToCell(column, row, sumRow, difference);
    return true;
}

void TableComputation::AddToCell(int column, int row, int sumRow, const CNum6& amount)
{
    CRepTabellCell& cell = *table.GetCell(column, row);
    const CNum6 adjusted = NumberOf(cell.value, CellKind::Number) + amount;
    cell.value = FormatCellValue(adjusted.ToText(NumberMode::GroupedTrimmed), column, sumRow, AmountScale::ReportUnit);
    // A closing balance of the movements that the row belongs to moves with them.
    for (int below = row + 1; below < sumRow; ++below)
        if (const std::optional<int> opening = OpeningOfMovements(column, below);
            opening && *opening <= row && !table.GetCellValue(column, below).isEmpty()) {
            CRepTabellCell& closing = *table.GetCell(column, below);
            const CNum6 moved = NumberOf(closing.value, CellKind::Number) + amount;
            closing.value = FormatCellValue(moved.ToText(NumberMode::GroupedTrimmed), column, below, AmountScale::ReportUnit);
        }
    // The row's total, already computed, takes the difference too.
    for (int other = 1; other < table.GetRow(row)->GetCellCount(); ++other)
        if (IsRowSumMarker(table.GetCellText(other, row)))
            table.GetCell(other, row)->value =
                FormatCellValue(ComputeRowSum(row, other).ToText(NumberMode::GroupedTrimmed), other, row, AmountScale::ReportUnit);
}

// A note's sum of the same accounts as the statement rows that refer to the note, as the personnel costs' note adds up the salaries
// and the social costs of the income statement's personnel costs, shows the statement's figure, with the rounding difference that the
// statement put on it: the same amount printed in two places is the same figure. A sum of other accounts keeps its own rounding.
std::optional<CNum6> TableComputation::GetSameStatementTotal(int column, int sumRow, const CNum6& exact)
{
    const CRepTabellCell* cell = table.GetCell(column, sumRow);
    const std::optional<int> yearsBack = table.GetColumn(column)->GetYearsBack();
    if (!cell || !cell->elementName.isEmpty() || !IsAmountKind(table.GetCellKind(column, sumRow)) || exact.IsEmpty() || exact.IsZero() ||
        !SameId(TrimmedView(cell->text.swedish), sumMarker) || (yearsBack != 0 && yearsBack != 1))
        return std::nullopt;
    const Year year = yearsBack == 0 ? Year::Current : Year::Previous;
    const std::optional<CNum6> statementExact = formulas.GetNoteRowsExact(year);
    std::optional<CNum6> printed = formulas.GetNoteRowsAsPrinted(year);
    if (!statementExact || !printed)
        return std::nullopt;
    // Both are the report unit's share of the same öre, each term taken to six decimals.
    const CNum6 nearlyEqual = 0.0001_num;
    if (Abs(exact - *statementExact) <= nearlyEqual)
        return printed;
    if (Abs(exact + *statementExact) <= nearlyEqual)
        return -*printed;
    return std::nullopt;
}

// The statements place the rounding differences of a side on chosen rows; a note that checks its total against such a row shows
// it as the statement does.
std::optional<CNum6> TableComputation::GetStatementTotal(int column, int sumRow) const
{
    const CRepTabellCell* cell = table.GetCell(column, sumRow);
    if (!cell || !IsAmountKind(table.GetCellKind(column, sumRow)))
        return std::nullopt;
    // A cell that names elements, as in the changes in equity and the appropriation of profit, totals the balance sheet's rows of them.
    const auto asPrinted = [&](Year year) {
        return cell->elementName.isEmpty() ? formulas.GetNoteRowsAsPrinted(year)
                                           : formulas.GetBalanceRowsAsPrinted(BalanceSheetElementsOf(*cell), year);
    };
    if (cell->checkAgainstNote && table.GetColumn(column)->GetYearsBack() == 0)
        return asPrinted(Year::Current);
    if (cell->checkPreviousYearAgainstNote && table.GetColumn(column)->GetYearsBack() == 1)
        return asPrinted(Year::Previous);
    return std::nullopt;
}

// A gap that rounding can make, and not a note that shows other amounts or other signs than its rows.
bool TableComputation::IsRoundingGap(const CNum6& gap)
{
    constexpr int largestGap = 2;
    return !gap.IsZero() && CNum6(CNum0Rounded(gap)) == gap && gap >= CNum6(-largestGap) && gap <= CNum6(largestGap);
}

bool TableComputation::IsRoundingOfRows(const CNum6& difference, std::size_t rows)
{
    constexpr int largestGap = 2;
    return Abs(difference) <= CNum6(static_cast<int>(rows) + largestGap);
}

// What the row shows adds up across, so that a movement between columns adds to zero as printed.
CNum6 TableComputation::ComputeRowSum(int row, int sumColumn)
{
    Sum sum;
    for (int column = 1; column < table.GetColumnCount(); ++column)
        if (column != sumColumn && !IsRowSumMarker(table.GetCellText(column, row)))
            AddCell(sum, column, row);
    return RoundByKind(sum.shown, table.GetCellKind(table.GetColumnCount() - 1, row));
}

// A row that moves an amount between the columns of a table with row totals, such as a transfer to the reserve fund, adds to zero
// and must go on doing so: it takes no rounding difference.
bool TableComputation::IsTransferRow(int row) const
{
    int amounts = 0;
    CNum6 total;
    bool hasRowSum = false;
    for (int column = 1; column < table.GetRow(row)->GetCellCount(); ++column) {
        if (IsRowSumMarker(table.GetCellText(column, row))) {
            hasRowSum = true;
            continue;
        }
        const CNum6 shown = NumberOf(table.GetCellValue(column, row), table.GetCellKind(column, row));
        if (!shown.IsEmpty() && !shown.IsZero()) {
            ++amounts;
            total += shown;
        }
    }
    return hasRowSum && amounts >= 2 && total.IsZero();
}

// The rows that a column's sum adds, from the one above it upwards to the previous sum of the column, with a row of -1 where a cell is
// missing (the column then has no rounding target).
std::vector<int> TableComputation::SummedRowsUpwards(int column, int firstRow, int sumRow) const
{
    std::vector<int> rows;
    for (int row = sumRow - 1; row >= firstRow; --row) {
        const CRepTabellCell* cell = table.GetCell(column, row);
        if (!cell) {
            rows.push_back(-1);
            break;
        }
        const QString& text = cell->text.swedish;
        if (ClosesASum(text))
            break;
        if (!IsBlank(text) && !table.GetRow(row)->notInSum)
            rows.push_back(row);
    }
    return rows;
}

int TableComputation::FindRoundingTarget(int column, int firstRow, int sumRow, const CNum6& difference)
{
    constexpr int none = -1;
    if (SameId(formulas.docId, u"MedelDisponeraAbstract"))
        return none;
    if (RepeatsBalanceSheet(column, sumRow))
        if (const int movement = FindMovementForRounding(column, firstRow, sumRow); movement != none)
            return movement;
    return ChooseRoundingTarget(column, SummedRowsUpwards(column, firstRow, sumRow), difference);
}

// As in the statements, the difference goes to the row that its own rounding moved furthest from its exact amount the other way, the
// row nearest the sum among equals, so that a row of whole kronor keeps them. A transfer takes it only when no other row of the column
// moves anything.
int TableComputation::ChooseRoundingTarget(int column, const std::vector<int>& rows, const CNum6& difference)
{
    constexpr int none = -1;
    // The rows that may take it, and after them the transfers and then the rows that repeat a figure printed elsewhere.
    enum Tier { Movement, Transfer, Repeated, Tiers };
    std::array<int, Tiers> best{none, none, none};
    std::array<CNum6, Tiers> bestLost{};
    for (const int row : rows) {
        if (row == none)
            return none;
        const CRepTabellCell* cell = table.GetCell(column, row);
        const QString& text = cell->text.swedish;
        if (cell->takesRoundingDifference)
            return row;
        const std::optional<CellKind> kind = table.GetCellKind(column, row);
        if (!IsRoundingTargetRow(row) || NumberOf(FormulasOf(column).ExpandFields(text), kind).IsZero())
            continue;
        const CNum6 lost = LostInRounding(column, row);
        const CNum6 towardsDifference = difference > CNum6(0) ? lost : -lost;
        const Tier tier = IsStatedElsewhere(row) ? Repeated : IsTransferRow(row) ? Transfer : Movement;
        if (best[tier] == none || towardsDifference > bestLost[tier]) {
            best[tier] = row;
            bestLost[tier] = towardsDifference;
        }
    }
    const auto chosen = std::ranges::find_if(best, [](int row) { return row != none; });
    return chosen == best.end() ? none : *chosen;
}

// A year's cash flow is what the cash at the year's end holds beyond the cash at its beginning, each as the report prints it, which
// the balance sheets print too: the sum just above the opening cash, with the closing cash as the next sum. Without it, the rows'
// own rounding could leave the opening cash a krona off last year's closing cash, or the closing cash a krona off the balance sheet.
// A year whose opening cash the books do not know has no such flow: its column stays blank, not a flow of nothing.
std::optional<CNum6> TableComputation::GetFlowBetweenBalances(int column, int sumRow, const CNum6& exact)
{
    if (!SameId(TrimmedView(table.GetCellText(column, sumRow)), sumMarker) || !IsAmountKind(table.GetCellKind(column, sumRow)))
        return std::nullopt;
    bool opening = false;
    CNum6 exactAfter, shownAfter;
    for (int row = sumRow + 1; row < table.GetRowCount(); ++row) {
        const QString text = table.GetCellText(column, row);
        if (IsColumnSumMarker(text))
            return opening ? std::optional(RoundByKind(exact + exactAfter, table.GetCellKind(column, row - 1)) - shownAfter) : std::nullopt;
        if (IsBlank(text) || table.GetRow(row)->notInSum)
            continue;
        const std::optional<CellKind> kind = table.GetCellKind(column, row);
        CNum6 rowExact = NumberOf(FormulasOf(column).EvaluateAmountFormula(text).exact, kind);
        if (rowExact.IsEmpty())
            continue;
        opening = opening || SameId(TrimmedView(table.GetCellText(0, row)), u"Likvida medel vid årets början");
        if (IsAmountKind(kind))
            rowExact = formulas.GetReportUnit().ToReportUnit6(rowExact);
        exactAfter += rowExact;
        shownAfter += RoundByKind(rowExact, kind);
    }
    return std::nullopt;
}

// The year's flow takes the difference on one of its rows, chosen as for any sum among every row that it adds, and each sum between
// that row and the year's flow that holds the row takes it too.
void TableComputation::MoveRoundingIntoFlows(int column, int firstRow, int sumRow, const CNum6& difference)
{
    std::vector<int> rows;
    for (int row = sumRow - 1; row >= firstRow; --row) {
        const QString text = table.GetCellText(column, row);
        if (!IsBlank(text) && !IsColumnSumMarker(text) && !table.GetRow(row)->notInSum && IsAmountKind(table.GetCellKind(column, row)))
            rows.push_back(row);
    }
    const int target = ChooseRoundingTarget(column, rows, difference);
    if (target < 0)
        return;
    const auto add = [&](int row) {
        CRepTabellCell& cell = *table.GetCell(column, row);
        const CNum6 adjusted = NumberOf(cell.value, CellKind::Number) + difference;
        cell.value = FormatCellValue(adjusted.ToText(NumberMode::GroupedTrimmed), column, sumRow, AmountScale::ReportUnit);
    };
    add(target);
    for (int row = target + 1; row < sumRow; ++row) {
        const QString text = TrimmedView(table.GetCellText(column, row)).toString();
        if (SameId(text, sumMarker) || (SameId(text, partSumMarker) && FindPartSumStart(column, row, firstRow) <= target))
            add(row);
    }
}

// By how much the row's exact amount exceeds what it shows, in the report unit: 0,50 for -541 824,50 shown as -541 825, and -0,50 for
// it shown as -541 824; nothing for a row that is no amount.
CNum6 TableComputation::LostInRounding(int column, int row)
{
    const std::optional<CellKind> kind = table.GetCellKind(column, row);
    if (!IsAmountKind(kind))
        return {};
    const CNum6 exact = NumberOf(FormulasOf(column).EvaluateAmountFormula(table.GetCellText(column, row)).exact, kind);
    const CNum6 shown = NumberOf(table.GetCellValue(column, row), kind);
    if (exact.IsEmpty() || shown.IsEmpty())
        return {};
    return formulas.GetReportUnit().ToReportUnit6(exact) - shown;
}

// A total that repeats the balance sheet, as the closing row of the changes in equity, leaves its rounding difference on the movement
// that rounding moved most: the one whose exact amount lies nearest a half krona, the row nearest the total among equals. A row that
// itself repeats a printed figure (the opening balance, the year's result) never takes it, and a transfer between columns, which
// must go on adding to zero across, only where no other movement of the column has an amount. Where no movement of the column has
// an amount, the difference goes to the nearest row that could hold one.
int TableComputation::FindMovementForRounding(int column, int firstRow, int sumRow)
{
    constexpr int none = -1;
    int best = none;
    int bestTransfer = none;
    int dividend = none;
    int firstEmpty = none;
    CNum6 bestMoved, bestTransferMoved;
    for (const int row : SummedRowsUpwards(column, firstRow, sumRow)) {
        if (row == none)
            return none;
        const CRepTabellCell* cell = table.GetCell(column, row);
        const QString& text = cell->text.swedish;
        if (cell->takesRoundingDifference)
            return row;
        if (RepeatsBalanceSheet(column, row) || RepeatsAStatement(row))
            continue;
        const std::optional<CellKind> kind = table.GetCellKind(column, row);
        CNum6 exact = NumberOf(FormulasOf(column).EvaluateAmountFormula(text).exact, kind);
        if (!exact.IsEmpty() && IsAmountKind(kind))
            exact = formulas.GetReportUnit().ToReportUnit6(exact);
        if (exact.IsEmpty() || exact.IsZero()) {
            if (firstEmpty == none)
                firstEmpty = row;
            continue;
        }
        // The meeting decided the dividend in whole kronor, and it is printed as decided while another row can take the krona. In
        // millions, where rounding already moved it (4 500 000 kr prints as 5), it takes the unit as any other movement does.
        if (IsDividendRow(row) && CNum6(CNum0Rounded(exact)) == exact) {
            dividend = row;
            continue;
        }
        // What rounding moved the amount by: the more, the nearer a half krona.
        const CNum6 moved = Abs(exact - CNum6(CNum0Rounded(exact)));
        const bool transfer = IsTransferRow(row);
        int& chosen = transfer ? bestTransfer : best;
        CNum6& chosenMoved = transfer ? bestTransferMoved : bestMoved;
        if (chosen == none || chosenMoved < moved) {
            chosen = row;
            chosenMoved = moved;
        }
    }
    return best != none ? best : bestTransfer != none ? bestTransfer : dividend != none ? dividend : firstEmpty;
}

bool TableComputation::IsDividendRow(int row) const
{
    return TrimmedView(table.GetCellText(0, row)).startsWith(u"Utdelning", Qt::CaseInsensitive);
}

// A column's heading as one line: "Övrigt fritt@NyRadkapital" is "Övrigt fritt kapital", "Aktie-@NyRadkapital" "Aktiekapital", also where
// the report holds the break as a line break.
QString TableComputation::ColumnName(int column, Language language) const
{
    QString heading = table.GetColumn(column)->heading.In(language);
    return heading.replace(u"-@NyRad"_s, QString())
        .replace(u"@NyRad"_s, u" "_s)
        .replace(u"-\r\n"_s, QString())
        .replace(u"\r\n"_s, u" "_s)
        .trimmed();
}

// The changes in equity move last year's result into retained earnings as the balance sheet printed it last year, which the table's
// opening row repeats: where the booked amount differs from it by rounding only, the row shows the printed result, so that no krona
// arises in the column of the result, nor in the other where the statements agree.
std::optional<CNum6> TableComputation::GetPrintedTransfer(int column, int row, const CNum6& computed) const
{
    if (IsAppropriationDocId(formulas.docId) || column == 0 ||
        !TrimmedView(table.GetCellText(0, row)).startsWith(u"Balanseras i ny räkning"))
        return std::nullopt;
    int opening = -1, resultColumn = -1;
    for (int above = 0; above < row && opening < 0; ++above)
        if (SameId(TrimmedView(table.GetCellText(0, above)), u"Belopp vid årets ingång"))
            opening = above;
    for (int other = 1; opening >= 0 && other < table.GetColumnCount(); ++other)
        if (const CRepTabellCell* cell = table.GetCell(other, opening);
            cell && cell->checkPreviousYearAgainstNote && cell->elementName.contains(u"AretsResultatEgetKapital"))
            resultColumn = other;
    if (resultColumn < 0 || IsRowSumMarker(table.GetCellText(column, row)) || computed.IsEmpty())
        return std::nullopt;
    const CNum6 printed = NumberOf(table.GetCellValue(resultColumn, opening), CellKind::Number);
    const CNum6 transfer = column == resultColumn ? -printed : printed;
    if (printed.IsEmpty() || !IsRoundingGap(transfer - computed))
        return std::nullopt;
    return transfer;
}

// The year's result repeats the income statement.
bool TableComputation::RepeatsAStatement(int row) const
{
    const QString caption = table.GetCellText(0, row);
    return caption.startsWith(u"Ingående ", Qt::CaseInsensitive) || IsOneOfIds(caption, {u"Belopp vid årets ingång", u"Årets resultat"});
}

// An opening balance repeats last year's closing balance beside it, and a result or the opening cash repeats a statement.
bool TableComputation::IsStatedElsewhere(int row) const
{
    const QString caption = table.GetCellText(0, row);
    return caption.startsWith(u"Ingående ", Qt::CaseInsensitive) ||
           IsOneOfIds(caption, {u"Belopp vid årets ingång", u"Rörelseresultat", u"Likvida medel vid årets början", u"Årets resultat"});
}

// Opening balances and results are stated elsewhere in a digital report too, and must agree there. On paper they take a difference
// only where no other row can.
bool TableComputation::IsRoundingTargetRow(int row) const
{
    return !formulas.closing.digitalClosing || !IsStatedElsewhere(row);
}
